#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/AssetRef.hpp"
#include "game/core/StoreLink.hpp"
#include "game/data/economy/CurrencyType.hpp"
#include "game/data/notifications/Notifications.hpp"
#include "game/store/shop/Store.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game {

class StoreData;
class StoreSubItemViewer;

// The panel of one shop section: its entry views go under `content`.
class UIParentStoreItem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> content;
  engine::Transform* Content() const;
  bool WantsUpdate() const override { return false; }
};

// The shop tab's manager: builds the sections the player may see from the catalogue, keeps the
// 12-hour window of the free rewards and its counters (in the saved "store" record), and grants
// the products bought with money. One per menu scene.
class StoreManager : public Singleton<StoreManager> {
 public:
  static constexpr int WINDOW_HOURS = 12;
  static constexpr const char* NO_ADS_MESSAGE = "Ads have been permanently removed!";
  static constexpr const char* PURCHASE_FAILED_TITLE = "PURCHASE FAILED";

  std::string successPopup = "SimplePopup";  // popup templates
  std::string popupFreeFromADS = "SimplePopup";
  std::string successTitle = "PURCHASE COMPLETE";
  std::string successMessage = "Thank you! It is all yours.";
  engine::Ref<engine::GameObject> contentStore;
  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::AssetRef<NotificationSO> notificationClaimCoins;
  std::vector<engine::Ref<StoreSubItemViewer>> itemsStore;
  engine::AssetRef<Store> storeSettings;
  std::map<std::string, engine::Ref<engine::GameObject>> itemsDictionary;
  // Shows a popup from a template with a message and a title (an empty one keeps the template's);
  // the scene that builds the shop hands it its popup manager.
  std::function<void(const std::string& popupTemplate, const std::string& msg, const std::string& title)> showPopup;

  // Raised with the product identifier once a grant is saved (the screens hear it through the link).
  static inline engine::Event<const std::string&>& OnPurchaseSuccessful = StoreLink::OnPurchaseSuccessful;

  // ---- the free rewards (each read from the saved record) ----
  int CurrentCoinsRV() const;
  void SetCurrentCoinsRV(int value);
  int CurrentGemsRV() const;
  void SetCurrentGemsRV(int value);
  int CurrentChainedRV() const;
  void SetCurrentChainedRV(int value);
  bool CanGetFreeCoins() const;
  bool CanGetFreeGems() const;
  bool CanClaimCoinsWithoutRV() const;
  // The reward ladder's next step is free.
  bool CanClaimGemsWithoutRV() const;
  // A gem entry's next claim is free: its own count, never the ladder's.
  bool CanClaimFreeGemsEntryWithoutRV() const;
  float FreeCoinsAmount() const;
  float FreeGemsAmount() const;
  engine::ScrollRect* ScrollView() const { return scrollView.Get(); }

  // A reward-ladder step (Gems) or a free coin claim (Coins) was paid; saves.
  void WatchedRV(CurrencyType earned);
  // A free entry of the window was claimed: its own counter, coins or gems; saves.
  void WatchedFreeEntry(CurrencyType earned);
  // Starts a new 12-hour window when none is running, refreshes the free entries and saves.
  void ValidateRV();
  // The no-ads sections are for sale only while adverts show and can still be removed.
  void CheckStateItems();
  StoreSubItemViewer* GetItemViewer(const std::string& id) const;
  StoreSubItemViewer* GetItem(const std::string& productId) const;
  // Grants what the product holds, every step it can, saves, and then announces it once.
  void GrantProduct(const std::string& productId, int quantity = 1);
  // Starts the platform store's purchase of a product; once the store completes, the live shop
  // grants it. False when the store could not start it.
  static bool PurchaseWithMoney(const std::string& productId);
  // A purchase with money that the store refused: the player is told why; nothing is granted.
  void ReportPurchaseFailed(const std::string& reason);
  void AttPrices();
  void ForceCanvasUpdate();
  void PurchaseGems(StoreSubItemViewer& view);
  void ToggleISRemoved();

  // Builds the sections and their views (once, on the first frame).
  void CreateItemsStore();
  // Whether a section of this title is shown, with the flags read once per build.
  struct Flags {
    bool starterPackPurchased = false;  // S
    bool gunsTutorial = false;          // G: the guns tutorial started or completed
    bool bazookaOwned = false;          // B
    bool adsRemovable = false;          // A: interstitials reached and adverts not removed
  };
  static Flags ReadFlags();
  static bool IsShown(const std::string& title, const Flags& flags);
  // Adverts show and can still be removed.
  static bool AdsRemovable();

  void Start() override;
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 protected:
  void OnAwake() override;

 private:
  static StoreData* Data();
  void Init();
  void ShowPopup(const std::string& popupTemplate, const std::string& msg, const std::string& title);
  void SetSectionActive(const char* title, bool active);
  void DestroySection(const char* title);
  // The store's own grant of a premium gun sold for money; false when the product is no gun.
  static bool GrantPremiumGun(const std::string& productId);
  static void AcquireAndEquipBazooka();
  const StoreSubItem* FindEntry(const std::string& productId) const;

  bool built_ = false;
};

}  // namespace game

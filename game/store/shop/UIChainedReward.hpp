#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/data/economy/CurrencyType.hpp"
#include "game/data/notifications/Notifications.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// One step of the reward ladder on screen.
class UIChainedRewardItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> itemText;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> glowIcon;
  engine::Ref<engine::GameObject> purchasedOverlay;

  void SetSprite(const std::string& sprite, const std::string& glowSprite);
  engine::Text* ItemText() const { return itemText.Get(); }
  engine::GameObject* PurchasedOverlay() const { return purchasedOverlay.Get(); }
  bool WantsUpdate() const override { return false; }
};

// The shop's daily gem ladder: steps claimed one after another, the first of a cycle free and each
// further one paid by a rewarded advert. A cycle lasts 12 hours from its first claim; then the
// ladder starts again. Its counter and cycle start live in the saved "store" record.
class UIChainedReward : public engine::Behaviour {
 public:
  static constexpr float CYCLE_SECONDS = 43200;

  std::vector<int> itemsAmount;
  std::vector<std::string> sprites;
  std::vector<std::string> glowSprites;
  float secondsToRenewClaim = CYCLE_SECONDS;
  float timeToDisableButton = 0.5f;
  engine::TemplateRef chainedRewardItemPrefab;
  engine::Ref<engine::GameObject> parentItems;
  engine::Ref<engine::Button> btnAcquire;
  engine::Ref<engine::GameObject> free;
  engine::Ref<engine::GameObject> freeRV;
  engine::Ref<engine::GameObject> freeIn;
  engine::Ref<engine::Text> remaining;
  engine::Ref<engine::GameObject> notification;
  engine::AssetRef<NotificationSO> notificationClaimGems;
  std::vector<engine::Ref<UIChainedRewardItem>> _chainedRewardItems;
  float buttonBuffer = 0;
  COILFIRE_FIELDS(UIChainedReward, itemsAmount, sprites, glowSprites, timeToDisableButton, chainedRewardItemPrefab)

  // Gems of the next step; past the last step, the last step's.
  int GemsAmount() const;
  void Acquire();
  void BuyItemWithRV(int currentRewardIndex, CurrencyType currencyTypeGranted);
  std::string GetRemainingTime() const;
  // Ends a cycle that is over: the counter returns to 0, saved once.
  void ResetClaim();
  // Time left of the cycle; nothing before the first claim ever (or when the start is no date).
  std::optional<std::chrono::seconds> CycleLeft() const;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  static void GrantStep(CurrencyType currency, bool byAdvert, int amount);
  void Refresh();
  static void SetShown(const engine::Ref<engine::GameObject>& state, bool shown);
};

}  // namespace game

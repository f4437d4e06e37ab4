/*
 * Runs the shop: it builds the panels from the catalogue, counts free claims and grants purchases.
 * Start calls Init once, which creates the views, hands the money products to the store service,
 * and then refreshes prices, claim counters and layout in that order. A money purchase goes out
 * through PurchaseWithMoney and comes back by callback to GrantProduct, which pays, saves,
 * announces and updates the sections. Claim counts and purchase flags live in the saved StoreData,
 * while itemsDictionary and itemsStore hold the built sections and entry views.
 */
#include "game/store/shop/StoreManager.hpp"

#include <chrono>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/store/adverts/MonetizationSystem.hpp"
#include "game/store/shop/ItemTimeOffer.hpp"
#include "game/store/shop/StoreSubItemViewer.hpp"
#include "game/store/shop/StoreTimes.hpp"
#include "game/store/shop/UIChainedReward.hpp"
#include "services/Services.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIParentStoreItem, engine::Behaviour);
COILFIRE_REGISTER_CLASS(StoreManager, engine::Behaviour);

namespace {
constexpr const char* kGunsOnboardStartedKey = "guns_onboard_started";
// The class registry is searched by this text, so it must match the gun's registered class name
// exactly.
constexpr const char* kBazooka = "BazookaWeapon";

// Takes a pointer to a Settings member so that one helper serves both limits. Without settings the
// limit is 0, and a count of 0 is not below it, so no free claim is open.
int FreeMax(int Settings::*field) {
  const Settings* settings = Settings::Instance();
  return settings ? settings->*field : 0;
}
// The menu's screens reach the shop through the link.
const bool linked = [] {
  // These assignments run during static initialisation, before any shop need exist. That is why
  // the lambdas that need the shop look it up at call time and carry a fallback for having none.
  StoreLink::canClaimFreeWithoutRV = [] {
    StoreManager* shop = StoreManager::Instance();
    return shop && (shop->CanClaimCoinsWithoutRV() || shop->CanClaimGemsWithoutRV());
  };
  StoreLink::adsInteractionEnabled = [] { return MonetizationSystem::ISInteractionEnabled(); };
  StoreLink::purchaseWithMoney = [](const std::string& productId) {
    return StoreManager::PurchaseWithMoney(productId);
  };
  StoreLink::freeCoinsClaimed = [] {
    StoreManager* shop = StoreManager::Instance();
    // -1 means there is no shop, which callers can tell apart from 0, a shop with no coins claimed
    // yet.
    return shop ? shop->CurrentCoinsRV() : -1;
  };
  StoreLink::setScrollVertical = [](bool vertical) {
    if (StoreManager* shop = StoreManager::Instance())
      if (engine::ScrollRect* scroll = shop->ScrollView()) scroll->vertical = vertical;
  };
  return true;
}();

}  // namespace

// Null when the panel has no content object; CreateItemsStore then shows none of that section's
// entries.
engine::Transform* UIParentStoreItem::Content() const {
  engine::GameObject* g = content.Get();
  return g ? &g->transform() : nullptr;
}

// May be null. The counters then read as 0 and the setters change nothing, though they still save.
StoreData* StoreManager::Data() { return ProgressService::GetProgress<StoreData>(); }

int StoreManager::CurrentCoinsRV() const { return Data() ? Data()->watchedCoins : 0; }
int StoreManager::CurrentGemsRV() const { return Data() ? Data()->watchedGems : 0; }
int StoreManager::CurrentChainedRV() const { return Data() ? Data()->watchedChained : 0; }

void StoreManager::SetCurrentCoinsRV(int value) {
  if (StoreData* d = Data()) d->watchedCoins = value;
  ProgressService::SaveAllProgress();
}
void StoreManager::SetCurrentGemsRV(int value) {
  if (StoreData* d = Data()) d->watchedGems = value;
  ProgressService::SaveAllProgress();
}
void StoreManager::SetCurrentChainedRV(int value) {
  if (StoreData* d = Data()) d->watchedChained = value;
  ProgressService::SaveAllProgress();
}

bool StoreManager::CanGetFreeCoins() const { return CurrentCoinsRV() < FreeMax(&Settings::freeCoinsMax); }
bool StoreManager::CanGetFreeGems() const { return CurrentGemsRV() < FreeMax(&Settings::freeGemsMax); }
bool StoreManager::CanClaimCoinsWithoutRV() const { return CurrentCoinsRV() == 0; }
// Gems have two counters. This one asks about the chained reward, counted in watchedChained; the
// free gems entry below uses watchedGems.
bool StoreManager::CanClaimGemsWithoutRV() const { return CurrentChainedRV() == 0; }
bool StoreManager::CanClaimFreeGemsEntryWithoutRV() const { return CurrentGemsRV() == 0; }

float StoreManager::FreeCoinsAmount() const {
  // storeSettings is filled in by Start at the latest, so the singleton covers calls made before
  // that.
  const Store* store = storeSettings.Get() ? storeSettings.Get() : Store::Instance();
  const StoreItem* coins = store ? store->GetStoreItem(Store::COINS_PACKS) : nullptr;
  if (!coins || coins->subItems.empty()) return 0;
  // The free claim pays as much as the first coin pack, coins multiplier and rounding to hundreds
  // included.
  return coins->subItems.front().AmountGranted();
}

float StoreManager::FreeGemsAmount() const {
  // The amount comes from the live chained reward in the world, so it is 0 while none exists.
  const UIChainedReward* ladder = world().FirstLive<UIChainedReward>();
  return ladder ? static_cast<float>(ladder->GemsAmount()) : 0;
}

// Counts a claim of the chained reward or of free coins and saves it. It differs from
// WatchedFreeEntry only for gems: there the claim goes to watchedGems, here to watchedChained.
// Coins share watchedCoins in both, and other currencies change no counter.
void StoreManager::WatchedRV(CurrencyType earned) {
  if (StoreData* d = Data()) {
    if (earned == CurrencyType::Gems)
      d->watchedChained += 1;
    else if (earned == CurrencyType::Coins)
      d->watchedCoins += 1;
  }
  ProgressService::SaveAllProgress();
}

void StoreManager::WatchedFreeEntry(CurrencyType earned) {
  if (StoreData* d = Data()) {
    if (earned == CurrencyType::Gems)
      d->watchedGems += 1;
    else if (earned == CurrencyType::Coins)
      d->watchedCoins += 1;
  }
  ProgressService::SaveAllProgress();
}

// Starts a new claim window if the old one is over, then refreshes the notification and the entry
// views. The reset has to come first, or the views would show the counts of the old window. Only
// the coin and gem entry counters are reset here; watchedChained is left as it is.
void StoreManager::ValidateRV() {
  StoreData* d = Data();
  const std::string before = d ? d->watchedDay : std::string();
  engine::Log::Info("Day to reset: ", before);
  if (d) {
    const auto end = StoreTimes::Parse(d->watchedDay);  // an unreadable end counts as over
    const auto now = engine::Culture::Now();
    if (!end || now > *end) {
      d->watchedCoins = 0;
      d->watchedGems = 0;
      // The next window runs from this check, not from the old end: if the end was 10:00 and the
      // check comes at 15:00, WINDOW_HOURS are added to 15:00.
      d->watchedDay = StoreTimes::Format(now + std::chrono::hours(WINDOW_HOURS));
    }
  }
  if (NotificationSO* n = notificationClaimCoins.Get()) n->Schedule();
  // An advert-priced entry also rewrites its "Remaining Today" text, which validates it.
  for (const auto& view : itemsStore)
    if (StoreSubItemViewer* v = view.Get())
      v->StoreSubItemRef().currencyTypePrice == CurrencyType::RV ? v->AttPrice() : v->ValidateRV();
  engine::Log::Info("Day to reset: ", before);
  ProgressService::SaveAllProgress();
}

bool StoreManager::AdsRemovable() {
  const MonetizationData* data = MonetizationSystem::Progress();
  // Missing monetization data counts as adverts not yet removed, so the offer stays open as long
  // as advert interaction is enabled.
  return MonetizationSystem::ISInteractionEnabled() && !(data && data->NoAdsAcquired);
}

void StoreManager::CheckStateItems() {
  // Once adverts are removed there is nothing left to remove: neither no-ads section stays for sale.
  const bool forSale = AdsRemovable();
  // This only switches panels that were built. A section that IsShown left out when the shop was
  // created does not appear through this call.
  for (const char* title : {Store::NO_ADS, Store::NO_ADS_BETTER}) SetSectionActive(title, forSale);
}

StoreSubItemViewer* StoreManager::GetItemViewer(const std::string& id) const {
  // The views are held by reference and can be gone, hence the null check before the id is
  // compared.
  for (const auto& view : itemsStore)
    if (StoreSubItemViewer* v = view.Get(); v && v->Id() == id) return v;
  return nullptr;
}

StoreSubItemViewer* StoreManager::GetItem(const std::string& productId) const {
  // The first match wins. Many entries may carry no product identifier, so an empty productId
  // would match the first of those; pass a real one.
  for (const auto& view : itemsStore)
    if (StoreSubItemViewer* v = view.Get(); v && v->StoreSubItemRef().productID == productId) return v;
  return nullptr;
}

// Searches the catalogue rather than the built views, so it also finds entries whose section is
// not shown. The products in otherProducts are not searched.
const StoreSubItem* StoreManager::FindEntry(const std::string& productId) const {
  const Store* store = storeSettings.Get() ? storeSettings.Get() : Store::Instance();
  if (!store) return nullptr;
  for (const StoreItem& section : store->StoreItems())
    for (const StoreSubItem& entry : section.subItems)
      if (entry.productID == productId) return &entry;
  return nullptr;
}

void StoreManager::SetSectionActive(const char* title, bool active) {
  const auto found = itemsDictionary.find(title);
  if (found == itemsDictionary.end()) return;  // not built: nothing to hide
  // The activeSelf test avoids switching an object to the state it is already in.
  if (engine::GameObject* g = found->second.Get(); g && g->activeSelf() != active) g->SetActive(active);
}

void StoreManager::DestroySection(const char* title) {
  const auto found = itemsDictionary.find(title);
  if (found == itemsDictionary.end()) return;
  // The map entry stays behind, so later users of itemsDictionary must go through Get and its null
  // check.
  if (engine::GameObject* g = found->second.Get()) world().Destroy(g);
}

void StoreManager::AcquireAndEquipBazooka() {
  const engine::ClassInfo* bazooka = engine::ClassRegistry::Instance().Find(kBazooka);
  if (!bazooka) {
    engine::Log::Error("StoreManager: no gun class ", kBazooka, "; the pack's gun is not granted");
    return;
  }
  // An owned gun is not acquired again, but it is still equipped, so granting the pack twice does
  // no more than equip it.
  if (!GunsService::IsGunOwned(bazooka)) GunsService::AcquireGun(bazooka);
  GunsService::EquipGun(bazooka);
}

bool StoreManager::GrantPremiumGun(const std::string& productId) {
  // Without this test an empty identifier would match a premium gun that has no productID and give
  // it away.
  if (productId.empty()) return false;
  for (const GunConfig& gun : GunsService::AllGuns()) {
    if (!gun.isPremium || gun.productID != productId) continue;
    const engine::ClassInfo* type = GunsService::GunClass(gun);
    // False here tells GrantProduct that nothing was granted, just as for an identifier no premium
    // gun has.
    if (!type) return false;
    if (!GunsService::IsGunOwned(type)) GunsService::AcquireGun(type);
    GunsService::EquipGun(type);
    return true;
  }
  return false;
}

// Pays out a completed purchase by product identifier. Currency is multiplied by quantity, while
// flags, guns and advert removal apply once: starterpack01 with quantity 2 gives 2000 coins and
// 2000 gems and sets one flag. The branches also choose the popup, and an empty template name
// means none is shown.
void StoreManager::GrantProduct(const std::string& productId, int quantity) {
  // Zero or a negative quantity still grants one unit, since the purchase has already completed.
  if (quantity < 1) quantity = 1;
  const float units = static_cast<float>(quantity);
  StoreData* data = Data();
  std::string popup = successPopup;
  std::string popupMessage = successMessage;
  std::string popupTitle = successTitle;

  if (productId == "gemspack01" || productId == "gemspack02" || productId == "gemspack03") {
    if (StoreSubItemViewer* view = GetItem(productId)) {
      // A built view grants its own gems. The catalogue entry is the fallback when the section has
      // no view, so the purchase does not depend on what the shop displays.
      view->AddGems(quantity);
    } else if (const StoreSubItem* entry = FindEntry(productId)) {
      CurrencyManager::AddCurrency(CurrencyType::Gems, entry->AmountGranted() * units);
    } else {
      engine::Log::Error("StoreManager.GrantProduct: no catalogue entry sells \"", productId, "\"; no gems granted");
    }
  } else if (productId == "starterpack01") {
    if (data) data->starterPackPurchased = true;
    CurrencyManager::AddCurrency(CurrencyType::Coins, 1000 * units);
    CurrencyManager::AddCurrency(CurrencyType::Gems, 1000 * units);
    SetSectionActive(Store::STARTER_PACK, false);
  } else if (productId == "starterpack_gun01") {
    if (data) data->starterPackBazookaPurchased = true;
    CurrencyManager::AddCurrency(CurrencyType::Coins, 1000 * units);
    CurrencyManager::AddCurrency(CurrencyType::Gems, 1000 * units);
    SetSectionActive(Store::STARTER_PACK_WITH_GUN, false);
    AcquireAndEquipBazooka();
  } else if (productId == "starterpack_noads") {
    // This pack shares its flag with starterpack_gun01 and contains the same gun, so the gun
    // starter pack is hidden as well.
    if (data) data->starterPackBazookaPurchased = true;
    CurrencyManager::AddCurrency(CurrencyType::Coins, 3000 * units);
    MonetizationSystem::PurchaseNOAds();
    SetSectionActive(Store::STARTER_PACK_WITH_GUN, false);
    AcquireAndEquipBazooka();
    DestroySection(Store::NO_ADS);
    // find is used because operator[] would add an empty entry for a section that was never built.
    const auto offer = itemsDictionary.find(Store::BAZOOKA_NO_ADS);
    if (engine::GameObject* section = offer != itemsDictionary.end() ? offer->second.Get() : nullptr)
      if (ItemTimeOffer* timed = section->GetComponent<ItemTimeOffer>()) timed->EndOffer();
    popup = popupFreeFromADS;
    popupMessage = NO_ADS_MESSAGE;
    // The advert-removal message is shown without a title.
    popupTitle.clear();
  } else if (productId == "noads_default" || productId == "noads_better") {
    MonetizationSystem::PurchaseNOAds();
    DestroySection(Store::NO_ADS);
    popup = popupFreeFromADS;
    popupMessage = NO_ADS_MESSAGE;
    popupTitle.clear();
  } else if (!GrantPremiumGun(productId)) {
    // The condition above has already tried to grant a premium gun. On success the default success
    // popup stays; here it is cleared so that no success is shown.
    engine::Log::Warning("StoreManager.GrantProduct: \"", productId, "\" is no product the shop grants");
    popup.clear();
  }

  // Saved before anyone hears of it: a crash after the announcement loses nothing.
  ProgressService::SaveAllProgress();
  OnPurchaseSuccessful.Raise(productId);
  // Needed after an advert removal: the branches above destroy only the NO ADS section, and this
  // hides NO ADS BETTER once AdsRemovable is false.
  CheckStateItems();
  MonetizationSystem::UpdateInterstitial(true);
  if (!popup.empty()) ShowPopup(popup, popupMessage, popupTitle);
}

// Starts a money purchase and returns the store service's answer to the request. The goods come
// later, in the callback: a completed purchase is granted as one unit, a failed one is reported to
// the player, and other outcomes do nothing here.
bool StoreManager::PurchaseWithMoney(const std::string& productId) {
  return services::Services::Store().Purchase(
      productId, [](const std::string& id, services::PurchaseOutcome outcome, const std::string& reason) {
        // The shop is looked up again when the outcome arrives, since the one that was open at the
        // request may be gone by then.
        StoreManager* shop = StoreManager::Instance();
        if (outcome == services::PurchaseOutcome::Completed) {
          if (shop)
            shop->GrantProduct(id, 1);
          else
            engine::Log::Error("The purchase of ", id, " completed with no shop to grant it");
        } else if (outcome == services::PurchaseOutcome::Failed && shop) {
          shop->ReportPurchaseFailed(reason);
        }
      });
}

void StoreManager::ReportPurchaseFailed(const std::string& reason) {
  ShowPopup(popupFreeFromADS, reason.empty() ? "The purchase did not go through. Nothing was charged." : reason,
            PURCHASE_FAILED_TITLE);
}

// Refreshes the buy buttons of the shop's own views first, then raises OnPricesKnown for listeners
// elsewhere. Init calls it after SetProducts, so the product list is already in place.
void StoreManager::AttPrices() {
  for (const auto& view : itemsStore)
    if (StoreSubItemViewer* v = view.Get()) v->InitialiseIAPButton();
  StoreLink::OnPricesKnown.Raise();
}

void StoreManager::ForceCanvasUpdate() {
  // Rebuilds at once, so the sizes are right as soon as the new panels are in place.
  if (engine::RectTransform* r = rectTransform.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}

// Only adds the gems; no price is taken here, so payment must be settled before the call.
void StoreManager::PurchaseGems(StoreSubItemViewer& view) {
  CurrencyManager::AddCurrency(CurrencyType::Gems, view.StoreSubItemRef().AmountGranted());
}

void StoreManager::ToggleISRemoved() {
  // Despite the name this only ever sets the flag, and it does not save the progress itself.
  if (MonetizationData* data = MonetizationSystem::Progress()) data->NoAdsAcquired = true;
}

// Collects the player state that decides which sections are built. Having started the guns
// onboarding counts as much as completing it, and an unregistered bazooka class reads as not
// owned.
StoreManager::Flags StoreManager::ReadFlags() {
  Flags f;
  if (const StoreData* d = Data()) f.starterPackPurchased = d->starterPackPurchased;
  const GunsData* guns = GunsService::GunsData();
  f.gunsTutorial = (guns && guns->gunsOnboardCompleted()) || engine::PlayerPrefs::GetInt(kGunsOnboardStartedKey) == 1;
  const engine::ClassInfo* bazooka = engine::ClassRegistry::Instance().Find(kBazooka);
  f.bazookaOwned = bazooka && GunsService::IsGunOwned(bazooka);
  f.adsRemovable = AdsRemovable();
  return f;
}

// Decides from the flags alone whether a section is built. With adverts already removed, the guns
// tutorial reached and no bazooka, SPECIAL OFFER and STARTER PACK WITH GUN are shown and both
// no-ads sections are not. Titles without a rule, such as the coin and gem packs, are shown.
bool StoreManager::IsShown(const std::string& title, const Flags& f) {
  const bool gunOffer = f.gunsTutorial && !f.bazookaOwned;
  if (title == Store::SPECIAL_OFFER) return f.adsRemovable || gunOffer;
  if (title == Store::OFFER) return f.adsRemovable || !f.starterPackPurchased;
  if (title == Store::STARTER_PACK) return !f.starterPackPurchased;
  if (title == Store::STARTER_PACK_WITH_GUN) return gunOffer;
  if (title == Store::NO_ADS || title == Store::NO_ADS_BETTER) return f.adsRemovable;
  return true;
}

void StoreManager::CreateItemsStore() {
  const Store* store = storeSettings.Get();
  if (!store) {
    engine::Log::Error("StoreManager: no Store catalogue in the asset hub; the shop stays empty");
    return;
  }
  // Read once, so that all sections are judged by the same state.
  const Flags flags = ReadFlags();
  itemsDictionary.clear();
  for (const StoreItem& section : store->StoreItems()) {
    if (!IsShown(section.title, flags)) continue;
    engine::GameObject* panel =
        engine::Instantiate(section.subContent, contentStore.Get() ? &contentStore.Get()->transform() : nullptr);
    if (!panel) continue;  // logged by the templates
    // Stored before the content check, so a panel without usable content can still be hidden or
    // destroyed by title. A second section with the same title replaces the first one here.
    itemsDictionary[section.title].Reset(panel);
    auto* parent = panel->GetComponent<UIParentStoreItem>();
    engine::Transform* content = parent ? parent->Content() : nullptr;
    if (!content) {
      engine::Log::Error("StoreManager: the panel of \"", section.title,
                         "\" carries no UIParentStoreItem with a content; its entries are not shown");
      continue;
    }
    for (const StoreSubItem& entry : section.subItems) {
      engine::GameObject* made = engine::Instantiate(entry.prefab, content);
      auto* view = made ? made->GetComponent<StoreSubItemViewer>() : nullptr;
      if (!view) continue;
      // Set before Init, so the view already has its panel when Init runs.
      view->MyContent.Reset(parent);
      view->Init(entry);
      itemsStore.emplace_back(view);
    }
  }
}

void StoreManager::Init() {
  (void)linked;
  // The views must exist before AttPrices and ValidateRV below, which work by walking itemsStore.
  CreateItemsStore();
  // The store stand-in sells the catalogue's money entries at the catalogue's prices.
  if (const Store* store = storeSettings.Get()) {
    // Products are gathered from the whole catalogue, including sections not shown to this player.
    // Entries sold for coins, gems or adverts, and those without an identifier, are left out.
    std::vector<services::StoreProduct> products;
    for (const StoreItem& section : store->StoreItems())
      for (const StoreSubItem& entry : section.subItems)
        if (entry.currencyTypePrice == CurrencyType::Cash && !entry.productID.empty())
          products.push_back({entry.productID, entry.title, entry.price, "USD"});
    // These are all taken as money products, so only the identifier is checked, not the price
    // currency.
    for (const StoreSubItem& entry : store->otherProducts)
      if (!entry.productID.empty()) products.push_back({entry.productID, entry.title, entry.price, "USD"});
    services::Services::Store().SetProducts(std::move(products));
  }
  AttPrices();
  ValidateRV();
  ForceCanvasUpdate();
  engine::Log::Info("Finished!");
}

void StoreManager::ShowPopup(const std::string& popupTemplate, const std::string& msg, const std::string& title) {
  // showPopup is an optional callback; without it the message goes to the log and the purchase
  // flow carries on.
  if (showPopup)
    showPopup(popupTemplate, msg, title);
  else
    engine::Log::Info("StoreManager: popup ", popupTemplate, " \"", msg, "\" (no popup manager in the scene)");
}

void StoreManager::OnAwake() {}

void StoreManager::Start() {
  // Building twice would add a second set of panels and views, as itemsStore is only ever appended
  // to.
  if (built_) return;
  built_ = true;
  // Has to precede Init, because CreateItemsStore reads storeSettings alone and has no fallback to
  // the singleton.
  if (!storeSettings) storeSettings = engine::AssetRef<Store>(Store::Instance());
  Init();
}

void StoreManager::OnEnable() {
  // A gun bought or adverts removed outside this shop lead to the same recheck of the no-ads
  // sections that GrantProduct makes.
  ListenWhileEnabled(GunsService::OnGunPurchased, &StoreManager::CheckStateItems);
  ListenWhileEnabled(MonetizationSystem::OnNoADSPurchased, &StoreManager::CheckStateItems);
}

}  // namespace game

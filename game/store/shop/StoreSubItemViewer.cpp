/*
 * Puts one shop entry on screen and sells it by the route its price type selects. Init stores the
 * entry and fills its labels; a press then reaches Acquire, which branches to the wallet, the
 * free-reward rules or the platform store. Free claims are counted in the saved StoreData, and the
 * label, button and badge are worked out from that count again after a claim. Two small behaviours
 * at the end show a product's price and the countdown of the free-reward window, asking the shop
 * to renew the window once it has run out.
 */
#include "game/store/shop/StoreSubItemViewer.hpp"

#include <algorithm>
#include <cctype>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/analytics/AnalyticsReport.hpp"
#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/economy/CurrenciesHelper.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/store/shop/ShopRewards.hpp"
#include "game/store/shop/StoreManager.hpp"
#include "game/store/shop/StoreTimes.hpp"
#include "game/toolkit/logging/Debugger.hpp"
#include "game/toolkit/ui/KeyEventTrigger.hpp"
#include "services/Services.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(StoreSubItemViewer, engine::Behaviour);
COILFIRE_REGISTER_CLASS(UIStoreIAPItem, engine::Behaviour);
COILFIRE_REGISTER_CLASS(UIStoreRemainingTime, engine::Behaviour);

namespace {
StoreData* Data() { return ProgressService::GetProgress<StoreData>(); }
// Limit of free claims for coins or gems. Without settings it is 0, so ValidateRV finds no claims
// left and disables the button.
int Max(bool coins) {
  const Settings* s = Settings::Instance();
  return s ? (coins ? s->FreeCoinsMax() : s->FreeGemsMax()) : 0;
}
int Claims(bool coins) {
  const StoreData* d = Data();
  return d ? (coins ? d->watchedCoins : d->watchedGems) : 0;
}
std::string PriceText(const services::StoreProduct& product) {
  return product.LocalizedPriceString() + " <size=25>" + product.isoCurrencyCode + "</size>";
}
}  // namespace

std::string StoreSubItemViewer::Id() const {
  std::string id = title.Get() ? title.Get()->text : std::string();
  // tolower is only defined for unsigned char values (and EOF), so the cast protects bytes above
  // 127 where char is signed. "Big Pack" becomes "big_pack".
  for (char& c : id) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

void StoreSubItemViewer::Init(const StoreSubItem& entry) {
  // Stored first because AttPrice and the later purchase read this copy, not the argument.
  storeSubItemRef = entry;
  if (engine::Text* t = title.Get()) t->text = entry.title;
  if (engine::Text* d = description.Get()) d->text = engine::Culture::FormatFloat(entry.AmountGranted());
  if (engine::Text* c = contents.Get()) c->text = entry.description;
  if (engine::Image* i = iconImage.Get()) i->sprite = entry.icon;
  AttPrice();
  if (engine::Button* b = btnAcquire.Get()) Listen(b->onClick, &StoreSubItemViewer::Acquire);
}

void StoreSubItemViewer::AttPrice() {
  engine::Text* label = price.Get();
  // The text is built even when there is no label: for an advert price, GetRVInfo also refreshes
  // the button and badge.
  std::string text = storeSubItemRef.commandSprite;
  switch (storeSubItemRef.currencyTypePrice) {
    case CurrencyType::Coins:
    case CurrencyType::Gems:
      text += CurrenciesHelper::Format(storeSubItemRef.price);
      break;
    case CurrencyType::Cash:
      // Placeholder until InitialiseIAPButton writes the store's localized price, so that call has
      // to come after Init.
      text += "0.00";
      break;
    case CurrencyType::RV:
      text += GetRVInfo();
      break;
    default:
      break;
  }
  if (label) label->text = text;
}

void StoreSubItemViewer::Acquire() {
  // Swallows repeated presses: each accepted press sets the buffer to timeToDisableButton (0.5 s
  // by default) and Update counts it down.
  if (buttonBuffer > 0) return;
  Debugger::Log("Acquiring " + storeSubItemRef.title, this);
  switch (storeSubItemRef.currencyTypePrice) {
    case CurrencyType::Coins:
    case CurrencyType::Gems:
      BuyItem();
      break;
    case CurrencyType::RV:
      BuyItemWithRV();
      break;
    case CurrencyType::Cash:
      BuyWithMoney();
      break;
    default:
      break;
  }
  buttonBuffer = timeToDisableButton;
}

void StoreSubItemViewer::BuyItem() {
  const StoreSubItem& e = storeSubItemRef;
  const float amount = e.AmountGranted();
  // The transaction takes the price and gives the goods in one call; its result decides between
  // the refusal effect and the purchase reports, so a refused purchase is never reported as a
  // sale.
  const bool paid =
      CurrencyManager::PerformTransaction(Transaction(e.currencyTypePrice, e.price, e.currencyTypeGranted, amount));
  AttPrice();
  if (!paid) {
    NotEnoughCurrency();
    return;
  }
  // Only these three titles send a currency-pack report. The match is exact, so renaming an entry
  // in the catalogue silences it, while the general purchase report below still goes out.
  if (e.title == "Small")
    ShopRewards::Economy_CurrencyPack("coins_small");
  else if (e.title == "Medium")
    ShopRewards::Economy_CurrencyPack("coins_medium");
  else if (e.title == "Big")
    ShopRewards::Economy_CurrencyPack("coins_Big");
  AnalyticsService::OnStorePurchase(AnalyticsReport::Name(e.currencyTypePrice), e.price,
                                    AnalyticsReport::Name(e.currencyTypeGranted), amount);
}

// Plays the refusal trigger and, when a popup template is set, a burst under this view that is
// destroyed after its particle duration, or after one second if it has no particle system.
void StoreSubItemViewer::NotEnoughCurrency() {
  if (engine::Animator* a = acquireAnimator.Get()) a->SetTrigger("noCurrency");
  if (!notEnoughtCurrencyPopup) return;
  engine::GameObject* burst = engine::Instantiate(notEnoughtCurrencyPopup, &transform());
  if (!burst) return;
  const auto* particles = burst->GetComponent<engine::ParticleSystem>();
  world().Destroy(burst, particles ? particles->main.duration : 1.0f);
}

void StoreSubItemViewer::BuyItemWithRV() {
  const bool coins = IsCoinEntry();
  // The first claim of a window costs no advert; from the second on, the grant waits for the
  // advert callback.
  if (Claims(coins) == 0) {
    GrantFree(false);
    return;
  }
  // The callback may run after this view is destroyed, so it holds its own copy of the entry and a
  // Ref to check instead of a bare this.
  const StoreSubItem entry = storeSubItemRef;
  engine::Ref<StoreSubItemViewer> self(this);
  ShopRewards::ClaimWithAdvert(entry.currencyTypeGranted, static_cast<int>(entry.AmountGranted()), [self, entry] {
    // A paid advert pays even if the view went meanwhile; only the label needs the view.
    if (StoreSubItemViewer* view = self.Get())
      view->GrantFree(true);
    else
      StoreSubItemViewer::GrantEntry(entry, true);
  });
}

// Static so that it can pay without a view. The shop counts and saves the claim when it exists;
// otherwise the counter is raised in the record directly and saved here.
void StoreSubItemViewer::GrantEntry(const StoreSubItem& entry, bool byAdvert) {
  const float amount = entry.AmountGranted();
  ShopRewards::Economy_FreeCurrencyReward(entry.currencyTypeGranted, byAdvert, amount);
  CurrencyManager::AddCurrency(entry.currencyTypeGranted, amount);
  // Each free entry counts its own claims; the reward ladder keeps its own counter.
  if (StoreManager* shop = StoreManager::Instance()) {
    shop->WatchedFreeEntry(entry.currencyTypeGranted);
  } else if (StoreData* d = Data()) {
    (entry.currencyTypeGranted == CurrencyType::Coins ? d->watchedCoins : d->watchedGems) += 1;
    ProgressService::SaveAllProgress();
  }
}

void StoreSubItemViewer::GrantFree(bool byAdvert) {
  GrantEntry(storeSubItemRef, byAdvert);
  // Written after the grant so that the count already includes this claim.
  if (engine::Text* label = price.Get()) label->text = storeSubItemRef.commandSprite + GetRVInfo();
}

std::string StoreSubItemViewer::GetRVInfo() {
  const bool coins = IsCoinEntry();
  // With a limit of 3 and 1 claim the label reads "Remaining Today: 2". The clamp below keeps it
  // at 0 if the claims ever exceed the limit.
  const int left = Max(coins) - Claims(coins);
  ValidateRV();
  return "Remaining Today: " + std::to_string(std::max(0, left));
}

// Brings the button, badge and key events in line with the saved claims. Unlike the shop's method
// of the same name, it changes no saved data and starts no window.
void StoreSubItemViewer::ValidateRV() {
  if (storeSubItemRef.currencyTypePrice != CurrencyType::RV) return;
  engine::Log::Info("Validating RV");
  auto* trigger = GetComponent<KeyEventTrigger>();
  // A missing trigger is only logged: the button and badge are still updated, and the event at the
  // end is skipped.
  if (!trigger) engine::Log::Error("KeyEventTrigger not found in ", gameObject().name());
  std::string key = "claim";
  const CurrencyType granted = storeSubItemRef.currencyTypeGranted;
  if (granted == CurrencyType::Coins || granted == CurrencyType::Gems) {
    const bool coins = granted == CurrencyType::Coins;
    const int claims = Claims(coins);
    const int max = Max(coins);
    if (engine::Button* b = btnAcquire.Get()) b->interactable = claims < max;
    if (engine::GameObject* badge = notification.Get(); badge && badge->activeSelf() != (claims == 0))
      badge->SetActive(claims == 0);
    // With a limit of 3, no claims keep "claim", 1 or 2 give "rv", and 3 gives "timer".
    if (claims != 0) key = claims < max ? "rv" : "timer";
  }
  if (trigger) trigger->TriggerEvent(key);
}

void StoreSubItemViewer::BuyWithMoney() { StoreManager::PurchaseWithMoney(storeSubItemRef.productID); }

void StoreSubItemViewer::InitialiseIAPButton() {
  if (storeSubItemRef.currencyTypePrice != CurrencyType::Cash) return;
  const services::StoreProduct* product = services::Services::Store().FindProduct(storeSubItemRef.productID);
  // Replaces the whole label, command sprite included. A product the store does not know leaves
  // the earlier text in place.
  if (engine::Text* label = price.Get(); label && product) label->text = PriceText(*product);
}

void StoreSubItemViewer::AddGems(int quantity) {
  CurrencyManager::AddCurrency(CurrencyType::Gems, storeSubItemRef.AmountGranted() * static_cast<float>(quantity));
}

void StoreSubItemViewer::TrackingEvent() { PlayerTracking::SendEvent(TrackEventType::clickFreeCoins, 0); }

void StoreSubItemViewer::Start() { ValidateRV(); }

// Runs on below zero without harm, since Acquire only tests for a value above zero.
void StoreSubItemViewer::Update() { buttonBuffer -= engine::Time::deltaTime(); }

void UIStoreIAPItem::Start() {
  const services::StoreProduct* product = services::Services::Store().FindProduct(productID);
  if (engine::Text* t = txtCost.Get(); t && product)
    t->text = product->LocalizedPriceString() + " " + product->isoCurrencyCode;
}

void UIStoreRemainingTime::Update() {
  const StoreData* d = Data();
  // watchedDay is read as the end of the window, whereas the ladder's watchedChainedDay holds a
  // start.
  const auto end = d ? StoreTimes::Parse(d->watchedDay) : std::nullopt;
  const std::optional<std::chrono::seconds> left = end ? std::optional(StoreTimes::Until(*end)) : std::nullopt;
  if (engine::Text* t = txtTime.Get()) t->text = StoreTimes::WindowText(left);
  // Only a readable end already in the past asks for a new window. A missing date shows "0h 0m"
  // and requests nothing here.
  if (left && left->count() < 0)
    if (StoreManager* shop = StoreManager::Instance()) shop->ValidateRV();
}

}  // namespace game

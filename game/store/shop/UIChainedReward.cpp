/*
 * Runs a ladder of gem rewards from a claim counter and a cycle start kept in the saved StoreData.
 * Start builds one view per step, and Update then refreshes the countdown, ends an expired cycle
 * and redraws everything from the counter. Acquire stamps the start on a cycle's first claim and
 * pays the step at once, while later steps go through an advert whose callback pays them. Both
 * routes end in GrantStep, which adds the currency and moves the counter on.
 */
#include "game/store/shop/UIChainedReward.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/store/shop/ShopRewards.hpp"
#include "game/store/shop/StoreManager.hpp"
#include "game/store/shop/StoreTimes.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

using Brightforge::Helpers::Helpers;

COILFIRE_REGISTER_CLASS(UIChainedRewardItem, engine::Behaviour);
COILFIRE_REGISTER_CLASS(UIChainedReward, engine::Behaviour);

namespace {
StoreData* Data() { return ProgressService::GetProgress<StoreData>(); }
int Claimed() {
  const StoreData* d = Data();
  return d ? d->watchedChained : 0;
}
}  // namespace

void UIChainedRewardItem::SetSprite(const std::string& sprite, const std::string& glowSprite) {
  if (engine::Image* i = icon.Get()) i->sprite = sprite;
  if (engine::Image* g = glowIcon.Get()) g->sprite = glowSprite;
}

int UIChainedReward::GemsAmount() const { return Helpers::GetClampedElement(itemsAmount, Claimed()); }

// Adds the cycle length, rounded to whole seconds, to the saved start: a first claim at 08:00 with
// 43200 seconds ends at 20:00. The result goes negative once that time has passed.
std::optional<std::chrono::seconds> UIChainedReward::CycleLeft() const {
  const StoreData* d = Data();
  const auto start = d ? StoreTimes::Parse(d->watchedChainedDay) : std::nullopt;
  if (!start) return std::nullopt;
  const auto length = std::chrono::seconds(static_cast<long long>(std::lround(secondsToRenewClaim)));
  return StoreTimes::Until(*start + length);
}

std::string UIChainedReward::GetRemainingTime() const { return StoreTimes::LadderText(CycleLeft()); }

// Leaves the old start date in place, so the countdown reads "0s" until the next first claim
// overwrites it.
void UIChainedReward::ResetClaim() {
  const auto left = CycleLeft();
  // Only a counter still running is reset, so the expired cycle is saved once and not every frame.
  if (left && left->count() <= 0 && Claimed() != 0) {
    if (StoreManager* shop = StoreManager::Instance())
      shop->SetCurrentChainedRV(0);
    else if (StoreData* d = Data()) {
      d->watchedChained = 0;
      ProgressService::SaveAllProgress();
    }
  }
}

void UIChainedReward::Start() {
  // Overwrites whatever the field held before, so the cycle length is set by the constant alone.
  secondsToRenewClaim = CYCLE_SECONDS;
  if (itemsAmount.empty()) return;
  engine::Transform* parent = parentItems.Get() ? &parentItems.Get()->transform() : &transform();
  for (size_t i = 0; i < itemsAmount.size(); ++i) {
    engine::GameObject* made = engine::Instantiate(chainedRewardItemPrefab, parent);
    auto* item = made ? made->GetComponent<UIChainedRewardItem>() : nullptr;
    if (!item) continue;
    if (engine::Text* t = item->ItemText()) t->text = std::to_string(itemsAmount[i]);
    // The bounds checks allow sprite lists shorter than the list of amounts.
    item->SetSprite(i < sprites.size() ? sprites[i] : std::string(),
                    i < glowSprites.size() ? glowSprites[i] : std::string());
    _chainedRewardItems.emplace_back(item);
  }
  Refresh();
}

void UIChainedReward::OnEnable() {
  if (engine::Button* b = btnAcquire.Get()) ListenWhileEnabled(b->onClick, &UIChainedReward::Acquire);
}

// Touches the object only when its state differs, since Refresh calls this every frame.
void UIChainedReward::SetShown(const engine::Ref<engine::GameObject>& state, bool shown) {
  if (engine::GameObject* g = state.Get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

void UIChainedReward::Refresh() {
  const int c = Claimed();
  const int n = static_cast<int>(itemsAmount.size());
  // Overlays cover the steps below the counter: with 2 claimed, indexes 0 and 1 are marked.
  for (int i = 0; i < static_cast<int>(_chainedRewardItems.size()); ++i)
    if (UIChainedRewardItem* item = _chainedRewardItems[i].Get())
      if (engine::GameObject* overlay = item->PurchasedOverlay(); overlay && overlay->activeSelf() != (i < c))
        overlay->SetActive(i < c);
  // With 5 steps, a counter of 0 shows free, 1 to 4 show freeRV, and 5 shows freeIn with the
  // button disabled.
  SetShown(free, c == 0);
  SetShown(freeRV, c > 0 && c < n);
  SetShown(freeIn, c >= n);
  if (engine::Button* b = btnAcquire.Get()) b->interactable = c < n;
  if (engine::GameObject* badge = notification.Get(); badge && badge->activeSelf() != (c == 0))
    badge->SetActive(c == 0);
}

void UIChainedReward::Update() {
  buttonBuffer -= engine::Time::deltaTime();
  if (engine::Text* t = remaining.Get()) t->text = GetRemainingTime();
  // Reset comes before Refresh so that the frame in which a cycle ends already draws the restarted
  // ladder.
  ResetClaim();
  Refresh();
}

void UIChainedReward::Acquire() {
  const int c = Claimed();
  // Also stops an empty ladder, where 0 is greater than -1.
  if (buttonBuffer > 0 || c > static_cast<int>(itemsAmount.size()) - 1) return;
  if (c == 0) {
    // Stamped before the grant raises the counter. With an expired date still in the record,
    // ResetClaim would set the new claim back to 0 on the next frame.
    if (StoreData* d = Data()) d->watchedChainedDay = StoreTimes::Format(engine::Culture::Now());
    if (NotificationSO* n = notificationClaimGems.Get()) n->Schedule();
  }
  BuyItemWithRV(c, CurrencyType::Gems);
  PlayerTracking::SendEvent(TrackEventType::clickFreeGems, 0);
  ProgressService::SaveAllProgress();
  buttonBuffer = timeToDisableButton;
}

void UIChainedReward::BuyItemWithRV(int /*currentRewardIndex*/, CurrencyType currencyTypeGranted) {
  const int amount = GemsAmount();  // the step being claimed, before it is counted
  if (Claimed() == 0) {
    GrantStep(currencyTypeGranted, false, amount);
    return;
  }
  // The grant needs no ladder on screen: a paid advert pays even if the shop went meanwhile.
  ShopRewards::ClaimWithAdvert(currencyTypeGranted, amount,
                               [currencyTypeGranted, amount] { GrantStep(currencyTypeGranted, true, amount); });
}

// Reports, pays, then counts. With a shop the counting is left to WatchedRV; without one, only
// gems move the ladder's counter, and the record is saved here.
void UIChainedReward::GrantStep(CurrencyType currency, bool byAdvert, int amount) {
  ShopRewards::Economy_FreeCurrencyReward(currency, byAdvert, static_cast<float>(amount));
  CurrencyManager::AddCurrency(currency, static_cast<float>(amount));
  if (StoreManager* shop = StoreManager::Instance()) {
    shop->WatchedRV(currency);
  } else if (StoreData* d = Data(); d && currency == CurrencyType::Gems) {
    d->watchedChained += 1;
    ProgressService::SaveAllProgress();
  }
}

}  // namespace game

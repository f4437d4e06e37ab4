/*
 * Fills an upgrade card and handles its purchase press, either for currency or for a rewarded
 * advert. Setup binds the card to a step, wires the button and shows the price; the press then
 * goes through the virtual OnPurchaseClick. The normal card asks UpgradesService for the next step
 * of the ladder and raises OnUpgradePurchased, while the premium card grants its upgrade from the
 * advert's reward callback. Callbacks hold a Ref to the card, since it may be gone by the time
 * they run.
 */
#include "game/screens/upgrades/UIUpgradeCard.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/Adverts.hpp"
#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/analytics/VrokAnaliticsSource.hpp"
#include "game/data/economy/CurrenciesHelper.hpp"
#include "game/screens/menu/TutorialGates.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/screens/upgrades/UIUpgradeStep.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/ui/KeyEventTrigger.hpp"

namespace game {

namespace {

const engine::Color kRed{1, 0, 0, 1};

// Clears the button before adding the listener, because Setup runs again on the same card with
// each refresh. Without that, one press would buy several times.
void SetListener(engine::Button* button, UIUpgradeCard& card) {
  if (!button) return;
  button->onClick.Clear();
  engine::Ref<UIUpgradeCard> self(&card);
  button->onClick.Add([self] {
    if (UIUpgradeCard* c = self.Get()) c->OnPurchaseClick();
  });
}

}  // namespace

void UIUpgradeCard::Awake() {
  keyEventTrigger.Reset(gameObject().GetComponent<KeyEventTrigger>());
  uINavigationBar.Reset(world().FirstLive<UINavigationBar>());
}

void UIUpgradeCard::TriggerState(const std::string& key) {
  if (KeyEventTrigger* t = keyEventTrigger.Get()) t->TriggerEvent(key);
}

void UIUpgradeCard::UnlockCard() { PlayFeedback(transitionUnlocking); }

void UIUpgradeCard::PlayFeedback(const std::string& key) {
  if (!key.empty()) TriggerState(key);
}

// Rebinds the card to a step and can be called repeatedly. A null model blanks the names and
// icons.
void UIUpgradeCard::Setup(const UpgradesService::UpgradeStepStats& newStats, const UpgradesConfigs::UpgradeModel* model,
                          UIUpgradeStep& step) {
  upgradeStep.Reset(&step);
  stats = newStats;
  // Undoes the lock that a successful purchase puts on the button.
  if (engine::Button* b = purchaseBtn.Get()) b->interactable = true;
  SetListener(purchaseBtn.Get(), *this);
  // Captured once, before SetCost can paint the texts red. A later capture could take red for the
  // normal colour.
  if (!standardTxtColor && !costsText.empty())
    if (engine::Text* first = costsText.front().Get()) standardTxtColor = first->color;
  for (const engine::Ref<engine::Text>& t : titlesText)
    if (engine::Text* text = t.Get()) text->text = model ? model->Name : std::string();
  for (const engine::Ref<engine::Image>& i : upgradesIcon)
    if (engine::Image* image = i.Get()) image->sprite = model ? model->Icon : std::string();
  SetCost();
}

// The price is that of the ladder's next step, so it is the same on whichever card it is drawn.
// Red marks a step that cannot be bought now; white stands in if no normal colour was captured.
void UIUpgradeCard::SetCost() {
  const std::string price = CurrenciesHelper::Format(UpgradesService::CurrentCost());
  const engine::Color color = stats.CanUpgrade() ? standardTxtColor.value_or(engine::Color(1, 1, 1, 1)) : kRed;
  for (const engine::Ref<engine::Text>& t : costsText)
    if (engine::Text* text = t.Get()) {
      text->text = price;
      text->color = color;
    }
}

void UIUpgradeCard::OnPurchaseClick() {
  engine::Log::Info("Purchasing upgrade ", static_cast<int>(stats.type), " level ", stats.level,
                    ", can upgrade: ", stats.CanUpgrade() ? "True" : "False");
  PlayerTracking::SendEvent(TrackEventType::clickUpgrade, stats.level);
  engine::Ref<UIUpgradeCard> self(this);
  // The economy event carries the price of the step being bought: it is sent while the service
  // announces the purchase, before the step count rises and the price moves on.
  engine::Subscription report = UpgradesService::OnUpgradePurchased.Subscribe(
      [](const UpgradesService::UpgradeStepStats&) { VrokAnaliticsSource::Economy_CharacterUpgrade(); });
  UpgradesService::EvolveUpgrade(
      [self] {
        UIUpgradeCard* card = self.Get();
        if (!card) return;
        // Blocks a second press on this card until Setup runs again.
        if (engine::Button* b = card->purchaseBtn.Get()) b->interactable = false;
        card->PlayFeedback(card->transitionPurchased);
      },
      [self] {
        if (UIUpgradeCard* card = self.Get()) card->StartRoutine(card->FailFlash());
      });
  UIUpgradeStep* step = upgradeStep.Get();
  // Raised after a failed purchase too. The scroll list answers by moving to this index and
  // refreshing its items.
  OnUpgradePurchased.Raise(step ? step->Index() : stats.level);
  // The price is read again because a successful purchase has moved the ladder on.
  SetCost();
}

// Shows the costs in red for 0.3 seconds, restores the normal colour, then takes the player to the
// store tab, provided the store tutorial is done.
engine::Routine UIUpgradeCard::FailFlash() {
  for (const engine::Ref<engine::Text>& t : costsText)
    if (engine::Text* text = t.Get()) text->color = kRed;
  co_await engine::WaitForSeconds(0.3f);
  for (const engine::Ref<engine::Text>& t : costsText)
    if (engine::Text* text = t.Get(); text && standardTxtColor) text->color = *standardTxtColor;
  if (TutorialGates::StoreDone())
    if (UINavigationBar* bar = uINavigationBar.Get()) bar->UpdateScreen(MenuTab::Store);
}

// The second button is wired to the same virtual OnPurchaseClick. If both Refs name one button,
// the clearing in SetListener still leaves it a single listener.
void UIUpgradeCardPremium::Setup(const UpgradesService::UpgradeStepStats& newStats,
                                 const UpgradesConfigs::UpgradeModel* model, UIUpgradeStep& step) {
  UIUpgradeCard::Setup(newStats, model, step);
  SetListener(purchaseButtonRV.Get(), *this);
}

bool UIUpgradeCardPremium::CanGrant() const {
  const UIUpgradeStep* step = upgradeStep.Get();
  if (!step || !TutorialGates::UpgradesDone()) return false;
  return step->StepStats().IsLevelReached() && !UpgradesService::GetUpgradePremium(step->Index()).first;
}

void UIUpgradeCardPremium::OnPurchaseClick() {
  if (!TutorialGates::UpgradesDone()) return;
  // Granted once, and only on a step whose stage is reached, whatever the look shows.
  if (!CanGrant()) return;
  // Copied before the advert starts, because the list may bind this card to another step while the
  // advert plays.
  const int index = upgradeStep.Get()->Index();
  const std::string location = PlacementName(RVPlacement::RV_UpgradePremium);
  const int level = StagesProgression::CurrentStageLevel();
  // The show events are sent only if an advert is ready, but ShowRV is called either way.
  if (AdvertRules::HasRV()) {
    AnalyticsService::RewardVideoShow(PURCHASE_DESCRIPTION);
    CustomEventsAdapt::AdStart(level, AdType::Reward, "", location, "", "", "");
  }
  engine::Ref<UIUpgradeCardPremium> self(this);
  AdvertRules::ShowRV(
      RVPlacement::RV_UpgradePremium,
      [self, index, location, level] {
        // The card may be gone by now. The grant below does not depend on it, so the reward is
        // kept.
        UIUpgradeCardPremium* card = self.Get();
        if (card) card->PlayFeedback(card->transitionPurchased);
        if (UpgradesService::GetUpgradePremium(index).first) return;  // a second reward grants nothing
        UpgradesService::EvolvePremiumUpgrade(index);
        AnalyticsService::RewardVideoCollect(PURCHASE_DESCRIPTION, 0);
        CustomEventsAdapt::AdComplete(level, AdType::Reward, "", location, "", "", "");
        // Redraws after the grant, so the step reads the upgrade as owned, and only if the card
        // still belongs to the step that was paid for.
        if (card)
          if (UIUpgradeStep* step = card->upgradeStep.Get(); step && step->Index() == index) step->UpdateStep();
      },
      [] { engine::Log::Info("RV Closed"); });
}

}  // namespace game

/*
 * Works out where a step stands on the ladder and fires the keys that give it and its cards the
 * matching look. Setup loads the stats for an index, then UpdateStep runs the lock state, the
 * step's looks and the cards' looks in that order, as the later two read the lock state.
 */
#include "game/screens/upgrades/UIUpgradeStep.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/screens/upgrades/UIUpgradeCard.hpp"
#include "game/screens/upgrades/UIUpgradeScroll.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/ui/KeyEventTrigger.hpp"

namespace game {

namespace {

// Skips SetActive when the object is already in the wanted state.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* g = object.Get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

}  // namespace

void UIUpgradeStep::Awake() { eventTrigger.Reset(gameObject().GetComponent<KeyEventTrigger>()); }

void UIUpgradeStep::Setup(int newIndex) {
  index = newIndex;
  const UpgradesService::UpgradeStepStats* stats = UpgradesService::GetUpgradeStepStats(index);
  // An index without stats gets default ones, so a reused view keeps nothing of its former step.
  stepStats = stats ? *stats : UpgradesService::UpgradeStepStats{};
  levelToReach = stepStats.levelToReach;
  UpdateStep();
}

void UIUpgradeStep::UpdateStep() {
  UpdateLockState();
  UpdateStepLooks();
  UpdateCardLooks();
}

bool UIUpgradeStep::IsPresented() const { return UIUpgradeScroll::LastLevelAnimated() >= levelToReach; }

void UIUpgradeStep::Fire(const char* key) {
  if (KeyEventTrigger* t = eventTrigger.Get()) t->TriggerEvent(key);
}

// The stage is checked first, so an unreached step is locked whatever was bought. With 3 bought
// and the stages reached, index 2 is Completed, 3 is Current and 4 is Locked_By_Step.
void UIUpgradeStep::UpdateLockState() {
  const int bought = UpgradesService::UpgradesLevel();
  if (!stepStats.IsLevelReached())
    lockState = LockState::Locked_By_Level;
  else if (index < bought)
    lockState = LockState::Completed;
  else if (index == bought)
    lockState = LockState::Current;
  else
    lockState = LockState::Locked_By_Step;
}

void UIUpgradeStep::UpdateStepLooks() {
  // Starts from the locked look, since a recycled view may still wear another step's. The keys
  // fired further down override it, so they must come later.
  Fire(LOCKED_STEP);
  Fire(FILL_TOP_ZERO);
  Fire(FILL_BOTTOM_ONE);
  if (stepStats.hasPremiumUpgd) Fire(ENABLE_PREMIUM_UP);
  const bool presented = IsPresented();
  Show(unlockLevelParent, lockState == LockState::Locked_By_Level);
  Show(unlockLevelBackground, !presented);
  // Stage levels count from zero but are shown from one: level 4 reads "Stage 5".
  for (const engine::Ref<engine::Text>& t : levelTexts)
    if (engine::Text* text = t.Get()) text->text = "Stage " + std::to_string(levelToReach + 1);
  if (presented) Fire(UNLOCKED_STEP);
  if (index <= 0) Fire(DISABLE_FIRST_STEP);
  if (stepStats.prevStepSameGroup) Fire(DISABLE_SEPARATORS);
  if (!stepStats.hasPremiumUpgd) Fire(DISABLE_PREMIUM_UP);
  if (lockState == LockState::Current) {
    Fire(FILL_BOTTOM_ZERO);
  } else if (lockState == LockState::Completed) {
    Fire(FILL_TOP_ONE);
    Fire(FILL_BOTTOM_ZERO);
  }
}

// Cards open only when the stage is reached and also presented. Both are put in the locked state
// before a more open one is fired.
void UIUpgradeStep::UpdateCardLooks() {
  const bool open = stepStats.IsLevelReached() && IsPresented();
  if (UIUpgradeCard* card = upgradeCard.Get()) {
    card->TriggerState(UIUpgradeCard::LOCKED_STATE);
    if (open && lockState == LockState::Current) card->TriggerState(UIUpgradeCard::NORMAL_STATE);
    if (open && lockState == LockState::Completed) card->TriggerState(UIUpgradeCard::BOUGHT_STATE);
    card->Setup(stepStats, stepStats.model, *this);
  }
  const auto [owned, model] = UpgradesService::GetUpgradePremium(index);
  UIUpgradeCard* premium = upgradeCardPremium.Get();
  // A step with no premium model leaves its premium card untouched.
  if (!model || !premium) return;
  premium->TriggerState(UIUpgradeCard::LOCKED_STATE);
  // Ownership decides here, not the lock state, so a premium card can open before its step is the
  // current one.
  if (open) premium->TriggerState(owned ? UIUpgradeCard::BOUGHT_STATE : UIUpgradeCard::NORMAL_STATE);
  premium->Setup(stepStats, model, *this);
}

// Collapses the connector through its vertical scale and leaves x and z as they are.
void UIUpgradeStep::FillConnectorToZero(engine::RectTransform& fill) {
  engine::Vector3 s = fill.transform().localScale();
  fill.transform().SetLocalScale({s.x, 0, s.z});
}

void UIUpgradeStep::FillConnectorToOne(engine::RectTransform& fill) {
  engine::Vector3 s = fill.transform().localScale();
  fill.transform().SetLocalScale({s.x, 1, s.z});
}

}  // namespace game

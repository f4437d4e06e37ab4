/*
 * Implements the conditions that steps, tutorials and features ask through IsConditionMet. Two
 * kinds are pushed: a button press or a raised event sets a flag through a listener that
 * Initialize adds and Cleanup removes. The others work out their answer when asked, from
 * preferences, saved progress or a running timer. The pushed kinds hand out a pointer to
 * themselves, so their destructors take the listeners off again.
 */
#include "game/data/onboarding/OnboardingCondition.hpp"

#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/onboarding/ClickThroughPanel.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/data/onboarding/OnboardingStep.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/toolkit/events/GameEventSO.hpp"
#include "game/toolkit/logging/Debugger.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"

namespace game {

COILFIRE_REGISTER_ABSTRACT_BASE(OnboardingCondition);
COILFIRE_REGISTER_CLASS(ButtonClickCondition, OnboardingCondition);
COILFIRE_REGISTER_CLASS(OnboardingCompletedCondition, OnboardingCondition);
COILFIRE_REGISTER_CLASS(SettingKeyCondition, OnboardingCondition);
COILFIRE_REGISTER_CLASS(StageRequiredCondition, OnboardingCondition);
COILFIRE_REGISTER_CLASS(TimeWaitCondition, OnboardingCondition);
COILFIRE_REGISTER_CLASS(WaitForGameEventCondition, OnboardingCondition);

// --- ButtonClickCondition ---

ButtonClickCondition::~ButtonClickCondition() {
  RemoveListener();
  // Clears the panel only while it still points here; another step's condition may have taken the
  // place since.
  if (ClickThroughPanel* panel = panel_.Get(); panel && panel->CurrentButton() == this)
    panel->SetCurrentButton(nullptr);
}

OnboardingStep* ButtonClickCondition::Step() const { return step.Get(); }

const ObjectReference* ButtonClickCondition::ButtonReference() const {
  return step ? &step->ButtonReference() : nullptr;
}

// Expects Cleanup to have run before a repeated call: AddListener overwrites the record of the
// listened button, and RemoveListener could then no longer reach the earlier one.
void ButtonClickCondition::Initialize(OnboardingStep* s) {
  step = engine::AssetRef<OnboardingStep>(s);
  isButtonClicked = false;
  AddListener(s);
  if (engine::GameObject* panelObject = panelReference.Resolve())
    if (auto* panel = panelObject->GetComponent<ClickThroughPanel>()) {
      panel->SetCurrentButton(this);
      panel_.Reset(panel);
    }
}

void ButtonClickCondition::Cleanup() {
  isButtonClicked = false;
  RemoveListener();
}

void ButtonClickCondition::AddListener(OnboardingStep* s) {
  if (!s) return;
  engine::GameObject* target = s->ButtonReference().Resolve();
  if (!target) return;
  // An engine button wins over the game's own button when the object has both.
  if (auto* button = target->GetComponent<engine::Button>()) {
    button->onClick.AddListener(this, &ButtonClickCondition::OnButtonClick);
    listenedButton_.Reset(button);
  } else if (auto* behaviour = target->GetComponent<Brightforge::ButtonBehaviour>()) {
    behaviour->AddListener(Brightforge::ButtonBehaviour::Action(this, &ButtonClickCondition::OnButtonClick),
                           Brightforge::InteractionType::ClickUp, false);
    listenedBehaviour_.Reset(behaviour);
  }
}

void ButtonClickCondition::RemoveListener() {
  if (engine::Button* button = listenedButton_.Get())
    button->onClick.RemoveListener(this, &ButtonClickCondition::OnButtonClick);
  // The Action is built anew from the same object, method and interaction type as in AddListener,
  // so the two calls must be changed together.
  if (Brightforge::ButtonBehaviour* behaviour = listenedBehaviour_.Get())
    behaviour->RemoveListener(Brightforge::ButtonBehaviour::Action(this, &ButtonClickCondition::OnButtonClick),
                              Brightforge::InteractionType::ClickUp);
  // With both references empty, a further call, such as the destructor's after Cleanup, does
  // nothing.
  listenedButton_ = nullptr;
  listenedBehaviour_ = nullptr;
}

// --- the asked kinds ---

bool OnboardingCompletedCondition::IsConditionMet() {
  // An unassigned tutorial counts as not completed, so whatever waits on it stays closed, and the
  // error is logged at each asking.
  if (!onboardingToCheck) {
    Debugger::LogError("Onboarding to check is not assigned.", "OnboardingCompletedCondition");
    return false;
  }
  return onboardingToCheck->IsCompleted();
}

bool SettingKeyCondition::IsConditionMet() {
  // A key that was never written reads as 0 and so meets False. A stored value other than 0 or 1
  // meets neither.
  return engine::PlayerPrefs::GetInt(settingKey, 0) == static_cast<int>(equalTo);
}

int StageRequiredCondition::CurrentStage() {
  const StageData* stage = ProgressService::GetProgress<StageData>();
  // A saved stageLevel of 4 gives stage 5; without saved progress the player is on stage 1.
  return (stage ? stage->stageLevel : 0) + 1;
}

bool StageRequiredCondition::IsGreater() const { return stageLevel < CurrentStage(); }

bool StageRequiredCondition::IsConditionMet() {
  const int s = CurrentStage();
  // The comparison is read from the current stage's side: GreaterThan with stageLevel 3 first
  // holds on stage 4, LessThan last holds on stage 2.
  switch (Comparison) {
    case ComparisonType::GreaterThan:
      return stageLevel < s;
    case ComparisonType::LessThan:
      return s < stageLevel;
    case ComparisonType::EqualTo:
      return s == stageLevel;
  }
  return false;
}

bool TimeWaitCondition::IsConditionMet() {
  // Asking moves the timer by one frame's time, so ask once per frame. At 0.5 seconds a frame, a
  // wait of 5 is met on the tenth asking. An unmet condition earlier in a step's list ends the
  // loop there and holds this timer still.
  timer += engine::Time::deltaTime();
  return timer >= timeToWait;
}

// --- WaitForGameEventCondition ---

WaitForGameEventCondition::~WaitForGameEventCondition() { Cleanup(); }

void WaitForGameEventCondition::Initialize(OnboardingStep*) {
  isConditionMet = false;
  // Without a channel nothing is registered and the flag stays false, so a step holding this
  // condition keeps waiting.
  if (!TargetEvent) return;
  TargetEvent->RegisterListener(GameEventSO::SimpleListener(this, &WaitForGameEventCondition::OnEventRaised));
  registered_ = true;
}

void WaitForGameEventCondition::Cleanup() {
  // The flag limits the removal to a listener that Initialize really added, which lets Cleanup run
  // before the first Initialize and again from the destructor.
  if (registered_ && TargetEvent)
    TargetEvent->UnregisterListener(GameEventSO::SimpleListener(this, &WaitForGameEventCondition::OnEventRaised));
  registered_ = false;
  isConditionMet = false;
}

}  // namespace game

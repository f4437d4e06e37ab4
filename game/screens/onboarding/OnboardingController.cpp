/*
 * Picks one of the scene's data-driven tutorials when the scene opens and walks it step by step.
 * Control goes from Start through the wait for the feature popup to StartOnboarding, then to
 * ActivateStep and a routine per step, which activates the next step or ends the tutorial.
 * activeOnboarding and currentStepIndex together say where it stands, and the index has a meaning
 * only while a tutorial is active. EndOnboarding and AbandonOnboarding both clear the active
 * tutorial and lift the blocker, but only the former marks it completed.
 */
#include "game/screens/onboarding/OnboardingController.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/data/onboarding/OnboardingStep.hpp"
#include "game/screens/onboarding/UIFeatureUnlockPopup.hpp"
#include "game/toolkit/ids/IDRegistrySO.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(OnboardingController, engine::Behaviour);
COILFIRE_DEBUGGABLE_CLASS(OnboardingController);

void OnboardingController::Start() {
  if (IDRegistrySO* registry = IDRegistrySO::Instance()) registry->UpdateRegistryFromScene();
  for (const auto& o : onboardings)
    if (o) o->MarkAsCompletedIfNeed();
  SetBlocking(false);
  StartRoutine(CheckFeatureUnlockAndStart());
}

void OnboardingController::OnDestroy() {
  // Leaving the scene mid-way: the step's listeners come off the scene's buttons; the tutorial
  // is not completed and starts again from its first step next time.
  if (OnboardingStep* step = CurrentStep()) {
    step->ResetConditions();
    step->HideCursor();
  }
  activeOnboarding = engine::AssetRef<Onboarding>();
}

// Sets startChecked_ on each way out, because the menu's tab tutorials wait for it before they
// point. On the normal path it comes after StartOnboarding, so by then a chosen tutorial is
// already active. If the popup is unset or destroyed, no tutorial is started here.
engine::Routine OnboardingController::CheckFeatureUnlockAndStart() {
  if (!uIFeatureUnlockPopup) {
    startChecked_ = true;
    co_return;
  }
  co_await engine::WaitForEndOfFrame();
  while (true) {
    UIFeatureUnlockPopup* popup = uIFeatureUnlockPopup.Get();
    if (!popup) {
      startChecked_ = true;
      co_return;
    }
    if (popup->IsCompleted()) break;
    co_await engine::NextFrame();
  }
  StartOnboarding();
  startChecked_ = true;
}

engine::GameObject* OnboardingController::CurrentButton() const {
  OnboardingStep* step = activeOnboarding ? CurrentStep() : nullptr;
  return step ? step->ButtonReference().Resolve() : nullptr;
}

void OnboardingController::StartOnboarding() {
  if (onboardings.empty()) return;
  std::vector<Onboarding*> order;
  for (const auto& o : onboardings) order.push_back(o.Get());
  // Higher Priority comes first, and the stable sort keeps the listed order among equals: with 1,
  // 5, 5 the first listed 5 is asked first. Two empty entries compare as equal, which the sort
  // needs for a consistent order.
  std::stable_sort(order.begin(), order.end(), [](const Onboarding* a, const Onboarding* b) {
    if (!a || !b) return a && !b;  // empty entries last
    return a->Priority > b->Priority;
  });
  for (Onboarding* o : order) {
    if (!o || !o->ShouldStart()) continue;
    Debugger::Log("Starting Onboarding: " + o->Name, this);
    activeOnboarding = engine::AssetRef<Onboarding>(o);
    SetBlocking(true);
    ActivateStep(0);
    return;
  }
  Debugger::Log("No Onboarding to start.", this);
}

void OnboardingController::RestartCurrentOnboarding() {
  Onboarding* o = activeOnboarding.Get();
  if (!o) return;
  Debugger::Log("Restarting Onboarding: " + o->Name, this);
  // The running step stops first: two routines must never walk one tutorial.
  StopRoutine(stepRoutine);
  if (OnboardingStep* step = CurrentStep()) step->HideCursor();
  ActivateStep(0);
}

OnboardingStep* OnboardingController::CurrentStep() const {
  const Onboarding* o = activeOnboarding.Get();
  if (!o || currentStepIndex < 0 || currentStepIndex >= static_cast<int>(o->Steps.size())) return nullptr;
  return o->Steps[static_cast<std::size_t>(currentStepIndex)].Get();
}

void OnboardingController::ActivateStep(int index) {
  Onboarding* o = activeOnboarding.Get();
  if (!o || o->Steps.empty() || index < 0 || index >= static_cast<int>(o->Steps.size())) return;
  // Set before the check for an empty step, so that AbandonOnboarding reports this step's index.
  currentStepIndex = index;
  OnboardingStep* step = o->Steps[static_cast<std::size_t>(index)].Get();
  if (!step) {
    AbandonOnboarding("has an empty step");
    return;
  }
  stepRoutine = StartRoutine(WaitForConditionsToComplete(step));
}

engine::Routine OnboardingController::WaitForConditionsToComplete(OnboardingStep* step) {
  engine::AssetRef<OnboardingStep> held(step);
  // Reset comes before initialising, so that what an earlier run of the step left in its
  // conditions does not carry over.
  step->ResetConditions();
  step->InitializeConditions();
  step->timerCursorBuffer = step->timeToShowCursor;
  while (true) {
    OnboardingStep* s = held.Get();
    if (!s) {
      AbandonOnboarding("lost its step");
      co_return;
    }
    // Tested before the cursor is shown, so a step whose conditions already hold ends without
    // waiting a frame.
    if (s->AreConditionsMet()) break;
    s->ShowCursor();
    co_await engine::NextFrame();
  }
  OnboardingStep* s = held.Get();
  Debugger::Log("Conditions met for step: " + s->Title, this);
  s->HideCursor();
  s->ExecuteEvents();
  // Read only after the step's events have run. With 3 steps, index 1 leads on to step 2, while
  // index 2 gives 3 < 3, which is false, and ends the tutorial.
  const Onboarding* o = activeOnboarding.Get();
  if (o && currentStepIndex + 1 < static_cast<int>(o->Steps.size()))
    ActivateStep(currentStepIndex + 1);
  else
    EndOnboarding();
}

void OnboardingController::EndOnboarding() {
  Onboarding* o = activeOnboarding.Get();
  if (!o) return;
  o->MarkAsCompleted();
  activeOnboarding = engine::AssetRef<Onboarding>();
  SetBlocking(false);
  Debugger::Log("Onboarding completed.", this);
}

void OnboardingController::AbandonOnboarding(const char* reason) {
  Onboarding* o = activeOnboarding.Get();
  engine::Log::Error("Onboarding '", o ? o->Name : std::string(), "' ", reason, " at step ", currentStepIndex,
                     "; it stops unfinished and shows again next time. Set every entry of its Steps.");
  // Done while activeOnboarding is still set, because CurrentStep returns null once it is cleared.
  if (OnboardingStep* step = CurrentStep()) {
    step->ResetConditions();
    step->HideCursor();
  }
  activeOnboarding = engine::AssetRef<Onboarding>();
  SetBlocking(false);
}

void OnboardingController::SetBlocking(bool blocking) {
  if (engine::Image* image = panelBlocker.Get()) image->raycastTarget = blocking;
}

}  // namespace game

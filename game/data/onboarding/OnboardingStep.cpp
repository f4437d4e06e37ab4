/*
 * Runs one tutorial step from Enter to Exit. Enter rearms the conditions and the cursor delay; in
 * between, the caller repeats ShowCursor and AreConditionsMet; Exit hides the cursor and raises
 * the step's events.
 */
#include "game/data/onboarding/OnboardingStep.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/toolkit/events/GameEventSO.hpp"
#include "game/toolkit/logging/Debugger.hpp"
#include "game/toolkit/ui/RectTransformHelper.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(OnboardingStep, engine::Asset);
COILFIRE_DEBUGGABLE_CLASS(OnboardingStep);

using Brightforge::Helpers::RectTransformHelper;

bool OnboardingStep::AreConditionsMet() {
  for (const auto& c : Conditions)
    if (c && !c->IsConditionMet()) return false;
  return true;
}

void OnboardingStep::InitializeConditions() {
  for (const auto& c : Conditions)
    if (c) c->Initialize(this);
}

void OnboardingStep::ResetConditions() {
  for (const auto& c : Conditions)
    if (c) c->Cleanup();
}

void OnboardingStep::ShowCursor() {
  engine::GameObject* cursor = cursorReference.Resolve();
  engine::GameObject* button = buttonReference.Resolve();
  if (!cursor || !button) return;
  // Takes off one frame's time per call, so call it once per frame. The delay does not run while
  // the cursor or button cannot be resolved.
  timerCursorBuffer -= engine::Time::deltaTime();
  if (cursor->activeSelf() || timerCursorBuffer >= 0) return;
  // Angle and position are set while the cursor is still hidden, so it does not appear at its old
  // place. Once shown, it is not moved along with the button.
  cursor->transform().SetEulerAngles({0, 0, cursorAngle});
  RectTransformHelper::SetWorldPosition(
      *cursor, RectTransformHelper::WorldPosition(*button) + engine::Vector3(cursorOffset.x, cursorOffset.y, 0));
  cursor->SetActive(true);
}

void OnboardingStep::HideCursor() {
  if (engine::GameObject* cursor = cursorReference.Resolve()) cursor->SetActive(false);
}

void OnboardingStep::ExecuteEvents() {
  for (const auto& e : OnActions)
    if (e) e->Raise();
}

void OnboardingStep::Enter() {
  // Cleanup comes first so that listeners left from an earlier run are removed before Initialize
  // adds new ones.
  ResetConditions();
  InitializeConditions();
  timerCursorBuffer = timeToShowCursor;
}

void OnboardingStep::Exit() {
  HideCursor();
  ExecuteEvents();
}

}  // namespace game

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/data/onboarding/OnboardingCondition.hpp"
#include "game/toolkit/ids/ObjectReference.hpp"

namespace game {

class GameEventSO;

// One step of a tutorial: the button the player must use, the pointing hand that shows it after a
// delay, the conditions that end the step and the events raised when it ends. Steps are shared
// assets; their run-time values are reset each time the step starts.
class OnboardingStep : public engine::Asset {
 public:
  std::string Title;
  std::string Description;
  ObjectReference cursorReference;
  ObjectReference buttonReference;
  engine::Vector2 cursorOffset{0, 0};
  float cursorAngle = 0;
  float timeToShowCursor = 0;
  std::vector<engine::AssetRef<GameEventSO>> OnActions;
  std::vector<std::unique_ptr<OnboardingCondition>> Conditions;
  float timerCursorBuffer = 0;
  COILFIRE_FIELDS(OnboardingStep, Title, Description, cursorReference, buttonReference, cursorOffset, cursorAngle,
                  timeToShowCursor, OnActions, Conditions)

  const ObjectReference& ButtonReference() const { return buttonReference; }

  // In list order, empty entries skipped, stopping at the first that does not hold.
  bool AreConditionsMet();
  void InitializeConditions();
  void ResetConditions();
  // Counts the hand's delay down and shows it once the delay is over.
  void ShowCursor();
  void HideCursor();
  void ExecuteEvents();

  void Enter();
  void Exit();
};

}  // namespace game

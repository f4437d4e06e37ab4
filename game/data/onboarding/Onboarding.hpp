#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/data/onboarding/OnboardingCondition.hpp"

namespace game {

class OnboardingStep;

// One tutorial: its steps in order and the conditions that let it start. Its completion lives in
// the integer preference "Onboarding" + FormatToPascalCase(Name) + "Completed" (1 when completed),
// written without a flush: the next save of all progress stores it.
class Onboarding : public engine::Asset {
 public:
  std::string Name;
  int Priority = 0;  // the greater starts first
  std::vector<engine::AssetRef<OnboardingStep>> Steps;
  std::vector<std::unique_ptr<OnboardingCondition>> Conditions;
  COILFIRE_FIELDS(Onboarding, Name, Priority, Steps, Conditions)

  std::string CompletedKey() const;
  bool IsCompleted() const;
  void SetIsCompleted(bool completed);

  // Not completed and every start condition holds. A condition tying the tutorial to one stage the
  // player has passed marks it completed instead: it is never shown late.
  bool ShouldStart();
  void MarkAsCompleted();
  // The passed-stage rule alone.
  void MarkAsCompletedIfNeed();

 private:
  static bool IsPassedStage(const OnboardingCondition& condition);
};

}  // namespace game

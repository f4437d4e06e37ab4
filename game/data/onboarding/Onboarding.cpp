/*
 * Decides whether a tutorial may start and keeps its completion flag in PlayerPrefs. ShouldStart
 * is more than a query: on a passed stage it writes the flag itself.
 */
#include "game/data/onboarding/Onboarding.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/data/onboarding/OnboardingStep.hpp"
#include "game/toolkit/helpers/StringUtils.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Onboarding, engine::Asset);
COILFIRE_DEBUGGABLE_CLASS(Onboarding);

std::string Onboarding::CompletedKey() const {
  return "Onboarding" + StringUtils::FormatToPascalCase(Name) + "Completed";
}

bool Onboarding::IsCompleted() const { return engine::PlayerPrefs::GetInt(CompletedKey(), 0) == 1; }

void Onboarding::SetIsCompleted(bool completed) { engine::PlayerPrefs::SetInt(CompletedKey(), completed ? 1 : 0); }

// Only EqualTo can be passed: with stageLevel 3 and current stage 4 the equality no longer holds,
// while at stage 2 it may still come.
bool Onboarding::IsPassedStage(const OnboardingCondition& condition) {
  const auto* stage = dynamic_cast<const StageRequiredCondition*>(&condition);
  return stage && stage->Comparison == StageRequiredCondition::ComparisonType::EqualTo && stage->IsGreater();
}

bool Onboarding::ShouldStart() {
  if (IsCompleted()) return false;
  for (const auto& c : Conditions) {
    if (!c) continue;
    // Asked before IsConditionMet, which would also fail on a passed stage but return without
    // storing the completion.
    if (IsPassedStage(*c)) {
      MarkAsCompleted();
      return false;
    }
    if (!c->IsConditionMet()) return false;
  }
  return true;
}

void Onboarding::MarkAsCompleted() {
  SetIsCompleted(true);
  Debugger::Log("Onboarding '" + Name + "' marked as completed.", this);
}

// Looks at the whole list, so it also finds a passed stage that ShouldStart does not reach because
// an earlier condition is unmet.
void Onboarding::MarkAsCompletedIfNeed() {
  for (const auto& c : Conditions)
    if (c && IsPassedStage(*c)) MarkAsCompleted();
}

}  // namespace game

/*
 * Answers which template, theme and snake head belong to a stage level, and reads and writes the
 * saved level. Any level is accepted, because stages wrap around by modulo and the two schedules
 * repeat their runs. Loading only reports gaps in the data, since the lookups have fallbacks for
 * empty lists, and it also installs the hook that supplies the snake's head.
 */
#include "game/stage/StagesProgression.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/snake/SnakeHeadSelector.hpp"
#include "game/stage/StageTemplate.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(StagesProgression, engine::Asset);

void StagesProgression::OnLoaded() {
  if (stages.empty())
    engine::Log::Error("StagesProgression '", name(), "' has no stages: add at least one stage template");
  for (std::size_t i = 0; i < stages.size(); ++i)
    if (!stages[i])
      engine::Log::Error("StagesProgression '", name(), "': stage ", i, " ('", stages[i].name(), "') is missing");
  if (themeProgression.empty())
    engine::Log::Error("StagesProgression '", name(),
                       "' has no themeProgression runs: every level falls back to Theme None");
  if (SnakeHeadProgression.empty())
    engine::Log::Error("StagesProgression '", name(), "' has no SnakeHeadProgression runs: every level uses head 0");
  // A snake's head shows the asset hub campaign's head for the saved level.
  SnakeHeadSelector::stageHeadId = [] {
    // The campaign is looked up on each call and not captured, so the hook holds no pointer to the
    // asset that installed it.
    const StagesProgression* campaign = Instance();
    return campaign ? campaign->GetSnakeHeadID() : 0;
  };
}

int StagesProgression::CurrentStageLevel() {
  StageData* stage = ProgressService::GetProgress<StageData>();
  return stage ? stage->stageLevel : 0;
}

void StagesProgression::SetCurrentStageLevel(int value) {
  StageData* stage = ProgressService::GetProgress<StageData>();
  if (!stage) {
    engine::Log::Error("StagesProgression: no stage record to save the stage level in");
    return;
  }
  stage->stageLevel = value;
  ProgressService::SaveAllProgress();
}

int StagesProgression::GetLoopedStageLevel(int stageLevel) {
  StagesProgression* hub = Instance();
  const int count = hub ? static_cast<int>(hub->stages.size()) : 0;
  // Also keeps the modulo below from dividing by zero.
  if (count == 0) return stageLevel;
  // The % operator keeps the sign of its left side, hence the second step: with 5 stages, level 7
  // gives 2, and level -1 gives -1, then 4.
  return ((stageLevel % count) + count) % count;
}

StageTemplate* StagesProgression::GetStage(int stageLevel) const {
  if (stages.empty()) return nullptr;
  const int count = static_cast<int>(stages.size());
  // The same wrap, but over this object's own list, which need not be the one GetLoopedStageLevel
  // counts.
  return stages[static_cast<std::size_t>(((stageLevel % count) + count) % count)].Get();
}

// With runs Forest 3 and Desert 2 the cycle is 5 levels: level 8 becomes 3, the running total 3
// does not exceed it, 5 does, so the answer is Desert.
Theme StagesProgression::GetStageTheme(int stageLevel) const { return Schedule(themeProgression, stageLevel); }

int StagesProgression::GetSnakeHeadID(int stageLevel) const { return Schedule(SnakeHeadProgression, stageLevel); }

}  // namespace game

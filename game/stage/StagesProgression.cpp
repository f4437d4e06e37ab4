#include "game/stage/StagesProgression.hpp"

#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"

namespace game {

int StagesProgression::CurrentStageLevel() {
  StageData* stage = ProgressService::GetProgress<StageData>();
  return stage ? stage->stageLevel : 0;
}

}  // namespace game

#pragma once

#include <vector>

#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"
#include "game/toolkit/types/ConvertedList.hpp"

namespace game {

class StageTemplate;

// The look of a stage's scenery.
enum class Theme { None = 0, Forest = 1, Desert = 2, Hallowen = 3, Aurora = 4 };
COILFIRE_ENUM_NAMES(Theme, None, Forest, Desert, Hallowen, Aurora)

// The campaign: stage templates in order (repeated past the end) and two run-length schedules,
// the theme and the snake's head, by stage level.
class StagesProgression : public SingletonSO<StagesProgression> {
 public:
  std::vector<engine::AssetRef<StageTemplate>> stages;
  std::vector<ObjectPair<Theme, int>> themeProgression;
  std::vector<ObjectPair<int, int>> SnakeHeadProgression;
  COILFIRE_FIELDS(StagesProgression, stages, themeProgression, SnakeHeadProgression)

  // Empty lists would leave a stage level without a template or a theme: reported here.
  void OnLoaded() override;

  // The saved 0-based stage level (0 without a stage record).
  static int CurrentStageLevel();
  // Writes the saved level and saves all progress at once.
  static void SetCurrentStageLevel(int value);
  // The level modulo the asset hub campaign's stage count; the level itself without one.
  static int GetLoopedStageLevel(int stageLevel);

  StageTemplate* GetStage(int stageLevel) const;
  StageTemplate* operator[](int stageLevel) const { return GetStage(stageLevel); }
  Theme GetStageTheme(int stageLevel) const;
  Theme GetStageTheme() const { return GetStageTheme(CurrentStageLevel()); }
  int GetSnakeHeadID(int stageLevel) const;
  int GetSnakeHeadID() const { return GetSnakeHeadID(CurrentStageLevel()); }

  // The run-length schedule at a level: runs repeat; all-zero lengths answer the last run.
  template <class T>
  static T Schedule(const std::vector<ObjectPair<T, int>>& runs, int level) {
    if (runs.empty()) return T{};
    long sum = 0;
    for (const auto& r : runs) sum += r.Object2;
    long l = level;
    if (sum > 0) l = ((l % sum) + sum) % sum;
    long total = 0;
    for (const auto& r : runs) {
      total += r.Object2;
      if (total > l) return r.Object1;
    }
    return runs.back().Object1;
  }
};

}  // namespace game

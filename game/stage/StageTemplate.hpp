#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/SubstageDressing.hpp"

namespace engine {
class Transform;
}

namespace game {

// A row of tunnel pieces along a substage's path.
struct TunnelDefinition {
  engine::TemplateRef tunnelPropPfb{"TunnelPiece"};
  int tunnelSize = 0;
  float startDistance = 0;
  COILFIRE_FIELDS(TunnelDefinition, tunnelPropPfb, tunnelSize, startDistance)
};

// One substage as authored: the path's knots and side, its distances (0 = derived from the
// spline's length when the stage is built), the obstacles standing beside it and its dressing.
struct SubstageDefinition {
  std::vector<engine::Vector3> knots;
  TypeSpline splineType = TypeSpline::Middle;
  float pathWidth = 1.2f;
  float spawnOffset = 0;
  float entranceOffset = 0;
  float rewindOffset = 0;
  float spawnEnemiesOffset = 0;
  float airStrikeEnableDistance = 0;
  float airStrikeDisableOffset = 0;
  float pathEntranceBalance = 0;
  std::vector<engine::Vector3> obstacles;
  // What else stands in the substage: bats and their waves, breakables, barrels.
  std::vector<engine::AssetRef<SubstageDressing>> dressing;
  std::vector<TunnelDefinition> tunnels;
  COILFIRE_FIELDS(SubstageDefinition, knots, splineType, pathWidth, spawnOffset, entranceOffset, rewindOffset,
                  spawnEnemiesOffset, airStrikeEnableDistance, airStrikeDisableOffset, pathEntranceBalance, obstacles,
                  dressing, tunnels)
};

// A stage as data: what instantiating the stage builds (a Stage root, one Substage child per
// definition, each with its SnakePath and ribbon mesh).
class StageTemplate : public engine::Asset {
 public:
  std::vector<SubstageDefinition> substages;
  std::vector<engine::AssetRef<SnakeSO>> snakes;
  std::vector<int> hideChests;
  std::vector<int> invisiblePaths;
  std::vector<std::string> perksToExclude;
  std::string scriptedPerks;
  std::vector<engine::AssetRef<AnimationCurvePreset>> speedCurveMuiltipliers;
  std::vector<engine::AssetRef<FloatCollectionPreset>> segmentsHpMultipliers;
  COILFIRE_FIELDS(StageTemplate, substages, snakes, hideChests, invisiblePaths, perksToExclude, scriptedPerks,
                  speedCurveMuiltipliers, segmentsHpMultipliers)

  // Reports what would leave the stage unplayable: no substage, a path under two knots, no snake.
  void OnLoaded() override;
  bool Playable() const { return playable_; }

  // Builds the stage under the parent; null (logged) for a template that is not playable.
  Stage* Instantiate(engine::Transform* parent) const;

 private:
  bool playable_ = true;
};

}  // namespace game

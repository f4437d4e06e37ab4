#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/stage/SubstageDressing.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A template placed at a world point, turned about the vertical axis.
struct PlacedProp {
  engine::TemplateRef prefab;
  engine::Vector3 position{0};
  float rotationY = 0;
  COILFIRE_FIELDS(PlacedProp, prefab, position, rotationY)
};

// A bat placed at a world point.
struct PlacedBat {
  engine::TemplateRef prefab{"Bat"};
  engine::Vector3 position{0, 1.5f, 30};
  COILFIRE_FIELDS(PlacedBat, prefab, position)
};

struct RandomWaveLayout {
  std::vector<PlacedBat> bats;
  COILFIRE_FIELDS(RandomWaveLayout, bats)
};

// A group of random timed waves; `singles` stand straight under the group (a wave of one each).
struct RandomWavesLayout {
  engine::Vector2 spawnIntervalRange{5, 10};
  std::vector<RandomWaveLayout> waves;
  std::vector<PlacedBat> singles;
  COILFIRE_FIELDS(RandomWavesLayout, spawnIntervalRange, waves, singles)
};

struct SubWaveLayout {
  float spawnTime = 0;
  std::vector<PlacedBat> bats;
  COILFIRE_FIELDS(SubWaveLayout, spawnTime, bats)
};

// A scripted wave; without sub-waves, `bats` are all released when the substage starts.
struct ScriptedWaveLayout {
  std::vector<SubWaveLayout> subWaves;
  std::vector<PlacedBat> bats;
  COILFIRE_FIELDS(ScriptedWaveLayout, subWaves, bats)
};

struct BarricadeLayout {
  engine::TemplateRef prefab{"Barricade"};
  float startDistance = 30;
  COILFIRE_FIELDS(BarricadeLayout, prefab, startDistance)
};

// The hazards of one substage as data: props (breakables, barrels), random and scripted bat
// waves, and barricade builders. Building makes the same object trees the editor would hold.
class SubstageHazards : public SubstageDressing {
 public:
  std::vector<PlacedProp> props;
  std::vector<RandomWavesLayout> randomWaves;
  std::vector<ScriptedWaveLayout> scriptedWaves;
  std::vector<BarricadeLayout> barricades;
  COILFIRE_FIELDS(SubstageHazards, props, randomWaves, scriptedWaves, barricades)

  void Build(Substage& substage) const override;

 private:
  static engine::GameObject* PlaceBat(const PlacedBat& bat, engine::Transform& parent, bool flying);
};

}  // namespace game

#pragma once

#include "engine/core/Math.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"

namespace engine {
class World;
}

namespace game {

// The Gameplay scene's hazard side as tuned in data: the gunner's bite volume, the air strike
// and its sweeping damage volume.
class HazardsSceneConfig : public engine::Asset {
 public:
  float gunnerColliderRadius = 0.8f;
  int airStrikeLevel = 2;
  int airStrikeLimitPerStage = 1;
  float airStrikeDamageMultiplier = 0.5f;
  float airStrikeImpulseForce = 1;
  engine::TemplateRef airStrikeEffect{"AirStrikeEffect"};
  engine::Vector3 airStrikeStart{0, 0, 50};
  engine::Vector3 airStrikeVolume{40, 4, 2};
  COILFIRE_FIELDS(HazardsSceneConfig, gunnerColliderRadius, airStrikeLevel, airStrikeLimitPerStage,
                  airStrikeDamageMultiplier, airStrikeImpulseForce, airStrikeEffect, airStrikeStart, airStrikeVolume)
};

// Adds the bats' and hazards' scene objects to the Gameplay scene: a bite volume on the gunner
// and the air strike manager with its damage volume.
class HazardsScene {
 public:
  static constexpr const char* kConfigName = "HazardsScene";
  static void Build(engine::World& world);
};

}  // namespace game

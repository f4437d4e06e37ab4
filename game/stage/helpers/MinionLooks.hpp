/*
 * Holds the data behind the helpers as two assets: one with a helper's tuning and look, the other
 * with the look, lifetime and hit effects of its shot. A helper's config names its shot by
 * template, and the default there is the same name as MinionShotConfig::kName.
 */
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/stage/helpers/MinionHelper.hpp"

namespace engine {
class AnimatorControllerAsset;
}

namespace game {

// The tuning and look of one helper template; the template "Minion_X" reads the asset of the
// same name.
class MinionTemplateConfig : public engine::Asset {
 public:
  // The fields from here to followingTarget repeat MinionHelper's own names and defaults; change
  // both places together to keep them in step.
  MinionHelper::HelperType type = MinionHelper::HelperType::Rob;
  float damageBase = 10;
  float initialPercentage = 1;
  float levalUpPercentage = 0.1f;
  float speed = 20;
  float shootRate = 1;
  bool followingTarget = false;
  engine::TemplateRef shot{"MinionShot"};
  // At the default rate of 1 shot per second and a maxLifetime of 6, about six shots can be in
  // flight at once, which matches this size.
  int shotPoolSize = 6;
  engine::AssetRef<engine::AnimatorControllerAsset> animator;
  engine::Color bodyColor{0.9f, 0.55f, 0.1f, 1};
  engine::Color headColor{0.95f, 0.85f, 0.6f, 1};
  engine::Color gunColor{0.25f, 0.25f, 0.3f, 1};
  float height = 0.8f;
  COILFIRE_FIELDS(MinionTemplateConfig, type, damageBase, initialPercentage, levalUpPercentage, speed, shootRate,
                  followingTarget, shot, shotPoolSize, animator, bodyColor, headColor, gunColor, height)
};

// The look of the helpers' shot and its hit effects.
class MinionShotConfig : public engine::Asset {
 public:
  static constexpr const char* kName = "MinionShot";

  float radius = 0.15f;
  engine::Color color{1, 0.95f, 0.4f, 1};
  float maxLifetime = 6;
  engine::TemplateRef vfxHitNormal{"MinionHitVFX"};
  engine::TemplateRef vfxHitObstacle{"MinionObstacleVFX"};
  COILFIRE_FIELDS(MinionShotConfig, radius, color, maxLifetime, vfxHitNormal, vfxHitObstacle)
};

}  // namespace game

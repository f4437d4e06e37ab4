#pragma once

#include <vector>

#include "engine/anim/AnimatorControllerAsset.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/player/WeaponPrefab.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// What the gunner of the "Gameplay" scene is made of: its weapon templates, the attack point,
// its animator and effects, and the colours of its model.
class GunnerConfig : public engine::Asset {
 public:
  std::vector<engine::AssetRef<WeaponPrefab>> weaponsPrefab;
  // In the gunner's own space: +z is down the path.
  engine::Vector3 attackPoint{0.25f, 1.25f, 0.75f};
  engine::AssetRef<engine::AnimatorControllerAsset> animator;
  engine::TemplateRef vfxUpgraded{"GunnerUpgradedVFX"};
  engine::TemplateRef vfxHeal{"GunnerHealVFX"};
  engine::TemplateRef vfxHealRegen{"GunnerRegenVFX"};
  float aimLineLength = 14;
  engine::Color bodyColor{0.2f, 0.35f, 0.8f, 1};
  engine::Color headColor{0.95f, 0.8f, 0.65f, 1};
  engine::Color gunColor{0.2f, 0.2f, 0.22f, 1};
  engine::Color aimLineColor{1, 0.3f, 0.2f, 0.6f};
  COILFIRE_FIELDS(GunnerConfig, weaponsPrefab, attackPoint, animator, vfxUpgraded, vfxHeal, vfxHealRegen, aimLineLength,
                  bodyColor, headColor, gunColor, aimLineColor)
};

// Gives the scene's gunner object its model, animator, weapon set and animations.
class GunnerSetup {
 public:
  static constexpr const char* kConfigName = "Gunner";
  static void Build(engine::World& world, engine::GameObject& gunner);
};

}  // namespace game

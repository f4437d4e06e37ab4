#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/render/Material.hpp"
#include "game/core/IDamageable.hpp"
#include "game/stage/LevelMultipliers.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"

namespace engine {
class Animator;
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

class HealthBarLabel;
class VFXTypeSO;

// A destructible thing of the stage: hit points by stage, damage numbers, a look per damage stage,
// and on breaking a death callback or a puff of smoke. Once broken it takes no further damage.
class BreakableObject : public engine::Behaviour, public IDamageable {
 public:
  bool destroyOnDie = true;
  float baseHealth = 100;
  engine::AssetRef<VFXTypeSO> vfxWallHitted;
  engine::AssetRef<VFXTypeSO> vfxSmokeExplosion;
  engine::AssetRef<VFXTypeSO> vfxFeedback;
  COILFIRE_FIELDS(BreakableObject, destroyOnDie, baseHealth, vfxWallHitted, vfxSmokeExplosion, vfxFeedback)

  engine::Ref<engine::MeshRenderer> visualBase;
  // One look per damage stage, from most damaged to intact.
  std::vector<engine::MaterialPtr> visualMeshes;
  engine::Ref<engine::Animator> animatorBase;
  engine::Ref<HealthBarLabel> healthBar;

  // Run after every hit (also the breaking one, after the breaking) and on breaking. With a
  // listener on OnDeath the object neither hides nor smokes when it breaks.
  engine::Event<> OnDamage;
  engine::Event<> OnDeath;
  void SetDeathAction(std::function<void()> callback) { actionToActivateOnDeath = std::move(callback); }

  void TakeDamage(float damage, bool isCritical, bool hitKill) override;
  bool DieWithThisDamage(float damage) override { return damage >= currentHealth; }
  void HitEffect(float amount, bool isCritical);
  float GetCurrentHealth() const { return currentHealth; }
  bool IsBroken() const { return broken_; }
  int CurrentMeshIndex() const { return currentMeshIndex; }

  LevelMulti GetLevelMulti() const;
  virtual float BaseHp() const { return baseHealth; }
  virtual float HpWithDifficulty() const;
  virtual float TotalHp() const;

  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void UpdateLook();
  void Die();

  std::function<void()> actionToActivateOnDeath;
  float currentHealth = 0;
  engine::Ref<engine::Collider> _collider;
  int currentMeshIndex = -1;
  bool broken_ = false;
  VFXFeedbackSlot hitNumbers_;
};

}  // namespace game

#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/core/IDamageable.hpp"
#include "game/stage/LevelMultipliers.hpp"
#include "game/stage/enemies/EnemyType.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"

namespace engine {
class Animator;
class Camera;
class Collider;
}  // namespace engine

namespace game {

class GameEventXPStatSO;
class XPStatSO;
class VFXTypeSO;
class HealthBarLabel;
class MovementBehaviour;
class PlayerHealth;

// A bat: flies at the spot where the gunner stood when it appeared, bites the gunner once on
// touching it (the gunner loses the bat's damage and the bat dies), and can be shot down while
// it is on screen. A dead bat drops experience orbs.
class EnemyBehaviour : public engine::Behaviour, public IDamageable {
 public:
  EnemyType enemyType = EnemyType::Bat;
  float baseHealth = 10;
  float baseDamage = 50;
  engine::AssetRef<VFXTypeSO> vfxFeedback;
  engine::AssetRef<VFXTypeSO> vfxHit;
  float delayToDestroy = 1;
  float delayToCallDestroy = 0.3f;
  float delayToShake = 0.8f;
  engine::AssetRef<GameEventXPStatSO> OnDropXP;
  engine::AssetRef<XPStatSO> xpStatSO;
  COILFIRE_FIELDS(EnemyBehaviour, enemyType, baseHealth, baseDamage, vfxFeedback, vfxHit, delayToDestroy,
                  delayToCallDestroy, delayToShake, OnDropXP, xpStatSO)

  engine::Ref<HealthBarLabel> healthBar;
  // The template this bat was made from: the random waves spawn their copies from it.
  engine::TemplateRef prefab;

  // Raised once, when the bat dies.
  engine::Event<> OnDied;

  // IDamageable. A hit on a biting bat or on one off screen changes nothing.
  void TakeDamage(float damage, bool isCritical, bool hitKill) override;
  bool DieWithThisDamage(float damage) override { return damage >= currentHealth; }

  virtual float BaseHp() const { return baseHealth; }
  virtual float HpWithDifficulty() const;
  virtual float TotalHp() const;
  virtual float BaseDamage() const { return baseDamage; }
  virtual float TotalDamage() const;
  LevelMulti GetLevelMulti() const;

  void ModifyHealth(float damageAmount);
  void HitEffect(float amount, bool isCritical);
  void Attack();
  void Die();
  bool IsObjectInView(const engine::Vector3& pos);

  float CurrentHealth() const { return currentHealth; }
  bool IsDead() const { return isDead; }
  bool IsAttacking() const { return isAttacking; }
  const engine::Vector3& Direction() const { return direction; }
  MovementBehaviour* GetMovementBehaviour() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  bool WantsUpdate() const override { return false; }

 private:
  void UpdateBar();
  void StopFlight();
  engine::Task<void> Bite(engine::Ref<engine::Component> target);

  float currentHealth = 0;
  bool isDead = false;
  bool isAttacking = false;
  engine::Vector3 direction{0};
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Animator> animator;
  engine::Ref<MovementBehaviour> movementBehaviour;
  engine::Ref<engine::Collider> col;
  engine::Ref<PlayerHealth> playerHealth;
  VFXFeedbackSlot hitNumbers_;
};

// A marker component with no behaviour.
class Enemy : public engine::Behaviour {
 public:
  bool WantsUpdate() const override { return false; }
};

}  // namespace game

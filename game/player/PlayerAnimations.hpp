#pragma once

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/toolkit/types/ModValue.hpp"

namespace game {

class Perk;
class PlayerHealth;

// The gunner's animation state machine and the effects around it: the shooting loop and its
// speed, the aim line, the death, revive and victory sequences, the burst after a chosen perk and
// the reactions to damage, healing and regeneration.
class PlayerAnimations : public engine::Behaviour {
 public:
  static constexpr const char* SHOOTING = "Shooting";
  static constexpr const char* SHOOT_SPEED = "ShootSpeed";
  static constexpr const char* DEATH = "Death";
  static constexpr const char* VICTORY = "Victory";
  static constexpr const char* DAMAGE = "Damage";
  static constexpr const char* IDLE = "Idle";
  // Attacks per second at which the shooting loop plays at its own speed.
  static constexpr float SHOOT_SPEED_RATE = 2.5f;

  engine::Ref<engine::GameObject> aimLine;
  engine::Ref<engine::GameObject> vfxAltar;
  engine::TemplateRef vfxUpgraded;
  engine::TemplateRef vfxHeal;
  engine::TemplateRef vfxHealRegen;
  float delayToCallEndAnim = 2;
  float speedRotatePlayer = 0.5f;
  float delayVfxUpgraded = 1;
  COILFIRE_FIELDS(PlayerAnimations, vfxUpgraded, vfxHeal, vfxHealRegen, delayToCallEndAnim, speedRotatePlayer,
                  delayVfxUpgraded)
  // The gunner's animator: the first one below the player object.
  engine::Ref<engine::Animator> anim;

  bool IsShooting() const { return isShooting; }
  bool EnableAimLine() const { return enableAimline; }
  void SetEnableAimLine(bool value);

  void Shoot(const Brightforge::ModValue& atkRateMod);
  void Idle();
  void Damage();
  void Heal();
  void Regen();
  void Victory();
  void Death();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Animator* Anim();
  void ShowAimLine(bool show);
  void Revive();
  void OnPerkChosen(Perk* perk);
  void OnHitEffect(float amount, bool hitKill, bool isRegen);
  void Burst(const engine::TemplateRef& effect);
  engine::Task<void> DeathAsync();
  engine::Task<void> ReviveAsync();
  engine::Task<void> VictoryAsync();
  engine::Task<void> PerkBurstAsync();

  bool enableAimline = true;
  bool isShooting = false;
  engine::Ref<PlayerHealth> health_;
};

}  // namespace game

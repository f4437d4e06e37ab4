#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/core/IDamageable.hpp"
#include "game/core/RunState.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace game {

// The gunner's hit points: clamped to the upgraded maximum, regenerating after damage when
// regeneration upgrades are owned, and turning a health of 0 into the gunner's death.
class PlayerHealth : public engine::Behaviour, public IDamageable {
 public:
  float baseHealth = 1000;
  float regenerationMultiplier = 1;
  float regenerationIntervalTime = 3;
  float percentRecoverOnRevive = 0.8f;
  float durationLifeRecoveryOffer = 10;
  float percentRecoverRV = 0.5f;
  float percentRequireOfferRecover = 0.5f;
  COILFIRE_FIELDS(PlayerHealth, baseHealth, regenerationMultiplier, regenerationIntervalTime, percentRecoverOnRevive,
                  durationLifeRecoveryOffer, percentRecoverRV, percentRequireOfferRecover)

  // The run is lost (raised by GameManager::GameOver).
  static engine::Event<>& OnDied() { return RunState::Current().onPlayerDied; }
  // A substage starts with low health: the refill offer, with its duration in seconds.
  static engine::Event<float>& OnReviveOffer() { return RunState::Current().onReviveOffer; }
  // The bar display (UIHealthBar.UpdateHealthUI); called with current and maximum when shown.
  std::function<void(float current, float max)> updateHealthBar;
  // The bar's object, shown and hidden with the stage; detached from the gunner on creation.
  engine::Ref<engine::GameObject> healthBarObject;
  // The floating numbers of damage and healing (template names).
  std::string feedbackDamage = "PlayerDamageNumber";
  std::string feedbackHeal = "PlayerHealNumber";
  // Health changes shown as they happen: amount, hit-kill, regeneration.
  engine::Event<float, bool, bool> OnHitEffect;

  float CurrentHealth() const { return currentHealth; }
  bool IsDead() const { return isDead; }
  bool IsDamaged() const { return isDamaged; }
  bool BarShown() const { return barShown_; }
  float MaxHealth() const;
  float RegenerationStep() const;
  const Brightforge::Timer& RegenerationTime() const { return regenerationTime; }

  void TakeDamage(float damage, bool isCritical, bool hitKill) override;
  bool DieWithThisDamage(float damage) override { return damage >= currentHealth; }
  void ModifyHealth(float amount, bool hitKill, bool isRegen);
  void HealRV();
  void Die();
  void ResetHealth();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void StageStart();
  void SubstageStart();
  void SubstageEnd();
  void RefreshBar();
  void ShowBar(bool shown);
  void HitEffect(float amount, bool hitKill, bool isRegen);
  void FloatNumber(engine::GameObject* number);
  engine::Task<void> ResetHealthAsync();

  bool isDead = false;
  bool isDamaged = false;
  float currentHealth = 0;
  bool barShown_ = false;
  Brightforge::Timer regenerationTime{3, false};
};

}  // namespace game

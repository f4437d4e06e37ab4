/*
 * Fires one shot per call: takes a projectile from the pool, places it, works out its damage from
 * a random roll and hands the result to ShotSetup. Shots share canPlay_, a gate that closes with
 * the first sound and is reopened by a delayed task.
 */
#include "game/player/weapons/FiringSetup.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/platform/Random.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/player/weapons/ShotRows.hpp"
#include "game/player/weapons/projectiles/ProjectileBase.hpp"

namespace game {

namespace {

// Holds the gate by shared pointer, so the flag still exists when the delay ends even if the
// FiringSetup does not.
engine::Task<void> Reopen(std::shared_ptr<bool> gate, int milliseconds) {
  co_await engine::Delay(milliseconds / 1000.0);
  *gate = true;
}

}  // namespace

FiringSetup::FiringSetup(float /*gap*/, float damageReduction) : percentDamageReduction(damageReduction) {}

ProjectileBase* FiringSetup::Fire(QueuePool<ProjectileBase>& pool, const engine::Vector3& position,
                                  const engine::Vector3& direction, float level, bool isFrontalShoot, float critChance,
                                  float critDamageMultiplier, float damage, bool ghost, int ricochetCount,
                                  float areaRange, TypeDamage typeDamage) {
  ProjectileBase* projectile = pool.Get();
  // An empty-handed pool means no shot: nothing is rolled and no sound plays, and the caller gets
  // null.
  if (!projectile) return nullptr;
  projectile->transform().SetPosition(position);
  const float roll = engine::Random::value();
  const ShotDamage::Roll shot =
      ShotDamage::Compute(roll, level, percentDamageReduction, critChance, critDamageMultiplier, damage);
  projectile->ShotSetup(shot.damage, direction, shot.critical, isFrontalShoot, ghost, ricochetCount, areaRange,
                        typeDamage);
  // With timerFire at 0.1 the gate stays shut for 100 ms: five shots in one frame all fly, but the
  // first alone sounds.
  if (*canPlay_) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(AudioType::sfxPlayerShooting, 0.15f);
    *canPlay_ = false;
    // No owner: a plain setup, not a component; the gate is shared, so a gone weapon leaves nothing behind.
    Reopen(canPlay_, static_cast<int>(timerFire * 1000)).Forget();
  }
  return projectile;
}

}  // namespace game

#pragma once

namespace game {

// What can be hurt apart from snake segments: bats, breakable objects and the gunner. Damage is a
// negative amount; DieWithThisDamage takes the positive size of a hit.
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void TakeDamage(float damage, bool isCritical, bool hitKill) = 0;
  virtual bool DieWithThisDamage(float damage) = 0;
};

}  // namespace game

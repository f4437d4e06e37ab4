#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class Segment;

// The air strike's moving damage volume: kills the bats it touches and takes a share of each
// touched segment's full hit points, each segment once per strike.
class AirStrikeDamageArea : public engine::Behaviour {
 public:
  bool CanDamage = false;

  float DamageMultiplier() const { return damageMultiplier_; }
  // Arms the volume for a new strike.
  void Initialise(float damageMultiplier);
  const std::vector<engine::Ref<Segment>>& SegmentsHit() const { return segmentHited; }

  void OnTriggerEnter(engine::Collider& other) override;
  bool WantsUpdate() const override { return false; }

 private:
  bool AlreadyHit(const Segment* segment) const;

  float damageMultiplier_ = 0;
  std::vector<engine::Ref<Segment>> segmentHited;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace game {

class IDamageable;
class Segment;

// What a blast of `radius` at `center` reaches on the blast layers: each segment once, through
// its scales' colliders, and each other object carrying an IDamageable once, in the order the
// physics finds them. The targets are weak: hurting one may take another with it.
struct BlastTargets {
  std::vector<engine::Ref<Segment>> segments;
  std::vector<engine::Ref<engine::Component>> damageables;

  // Fills the lists anew. With `spareGunner` the objects tagged "Player" are left out.
  void Find(const engine::Vector3& center, float radius, bool spareGunner = false);
  static IDamageable* AsDamageable(const engine::Ref<engine::Component>& target);
};

}  // namespace game

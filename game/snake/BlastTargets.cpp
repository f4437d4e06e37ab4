/*
 * Turns one overlap query into two lists without duplicates, one of segments and one of other
 * damageable components. Callers walk the lists and use AsDamageable to get from a stored
 * component back to its interface.
 */
#include "game/snake/BlastTargets.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/core/GameLayers.hpp"
#include "game/core/IDamageable.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SubSegment.hpp"

namespace game {

void BlastTargets::Find(const engine::Vector3& center, float radius, bool spareGunner) {
  segments.clear();
  damageables.clear();
  for (engine::Collider* c : engine::Physics::OverlapSphere(center, radius, GameLayers::kBlastMask)) {
    engine::GameObject& g = c->gameObject();
    if (auto* sub = g.GetComponent<SubSegment>()) {
      Segment* s = sub->SegmentParent();
      // A blast touching three scales of one segment adds that segment once.
      if (s && std::none_of(segments.begin(), segments.end(), [s](const auto& r) { return r.Get() == s; }))
        segments.emplace_back(s);
      // A scale never reaches the damageable check below, even when it has no parent segment.
      continue;
    }
    if (spareGunner && g.CompareTag("Player")) continue;
    // The list holds component references, so the interface pointer is cast across to its
    // component.
    auto* component = dynamic_cast<engine::Component*>(g.GetComponent<IDamageable>());
    if (component && std::none_of(damageables.begin(), damageables.end(),
                                  [component](const auto& r) { return r.Get() == component; }))
      damageables.emplace_back(component);
  }
}

// Gives null when the target has been destroyed since Find.
IDamageable* BlastTargets::AsDamageable(const engine::Ref<engine::Component>& target) {
  return dynamic_cast<IDamageable*>(target.Get());
}

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Object.hpp"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class Segment;
class SubSegment;

// The contact rules of the rolling and spinning perk projectiles (balls and shurikens): the
// colliders entered and not yet left, which of them are a body segment's sub-segments, and the
// segments already hit during the current contacts. A segment is hit once per continuous contact:
// it may be hit again once the projectile has left all of its sub-segments.
class SegmentContacts {
 public:
  // Remembers an entered collider, and its sub-segment when it carries one.
  void Register(engine::Collider& collider);
  // The segment the collider lets this projectile hit now, or null: only colliders tagged
  // "Enemy", never while the run is paused or levelling up, never a segment already hit.
  Segment* HitTest(engine::Collider& collider) const;
  void MarkHit(Segment& segment);
  // A collider left: its segment may be hit again once no other entered sub-segment belongs to it.
  void Exit(engine::Collider& collider);
  // Everything forgotten; a pooled projectile starts its next shot clean.
  void Clear();

  bool WasHit(const Segment* segment) const;
  int CollidersInTrigger() const { return static_cast<int>(colliders_.size()); }

  // The snake damage of these weapons: the head and the tail pass the hit to their body neighbour,
  // any other segment takes it.
  static void SnakeDamage(Segment& segment, float damage);

 private:
  struct Contact {
    engine::ObjectId collider;
    engine::Ref<SubSegment> subSegment;  // empty for colliders that are not sub-segments
  };
  std::vector<Contact> colliders_;
  std::vector<engine::Ref<Segment>> segmentHited_;
};

}  // namespace game

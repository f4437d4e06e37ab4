/*
 * Tracks which colliders a projectile is touching and which segments it has already hit. The owner
 * asks HitTest for a target, deals the damage and then calls MarkHit, since HitTest itself records
 * nothing. Register and Exit keep the list of contacts that decides when a hit segment becomes
 * available again. An owner that never calls Exit keeps its hits until Clear.
 */
#include "game/player/weapons/SegmentContacts.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "game/player/weapons/PerkWeaponRules.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SubSegment.hpp"

namespace game {

void SegmentContacts::Register(engine::Collider& collider) {
  const engine::ObjectId id = collider.Id();
  for (const Contact& c : colliders_)
    if (c.collider == id) return;
  colliders_.push_back({id, engine::Ref<SubSegment>(collider.gameObject().GetComponent<SubSegment>())});
}

bool SegmentContacts::WasHit(const Segment* segment) const {
  return std::any_of(segmentHited_.begin(), segmentHited_.end(),
                     [segment](const engine::Ref<Segment>& s) { return s.Get() == segment; });
}

// A sub-segment stands for its parent, and one without a parent gives null with no second look for
// a Segment on the same object.
Segment* SegmentContacts::HitTest(engine::Collider& collider) const {
  if (!collider.CompareTag("Enemy") || PerkWeaponRules::IsPaused() || PerkWeaponRules::IsEvolving()) return nullptr;
  engine::GameObject& g = collider.gameObject();
  Segment* segment = nullptr;
  if (auto* sub = g.GetComponent<SubSegment>())
    segment = sub->SegmentParent();
  else
    segment = g.GetComponent<Segment>();
  if (!segment || WasHit(segment)) return nullptr;
  return segment;
}

void SegmentContacts::MarkHit(Segment& segment) {
  if (!WasHit(&segment)) segmentHited_.emplace_back(&segment);
}

void SegmentContacts::Exit(engine::Collider& collider) {
  const engine::ObjectId id = collider.Id();
  auto it = std::find_if(colliders_.begin(), colliders_.end(), [id](const Contact& c) { return c.collider == id; });
  if (it == colliders_.end()) return;
  SubSegment* sub = it->subSegment.Get();
  // The leaving contact must go before the search below, or it would count as still touching. With
  // two sub-segments of one segment entered, leaving the first keeps the hit and leaving the
  // second frees it.
  colliders_.erase(it);
  if (!sub) return;
  Segment* segment = sub->SegmentParent();
  if (!segment) return;
  const bool stillTouching = std::any_of(colliders_.begin(), colliders_.end(), [segment](const Contact& c) {
    SubSegment* other = c.subSegment.Get();
    return other && other->SegmentParent() == segment;
  });
  if (stillTouching) return;
  // References whose segment is gone are dropped in the same pass.
  std::erase_if(segmentHited_, [segment](const engine::Ref<Segment>& s) { return !s || s.Get() == segment; });
}

void SegmentContacts::Clear() {
  colliders_.clear();
  segmentHited_.clear();
}

// Damage comes in positive and is passed on as a negative health change. On the edge path the cast
// cuts the fraction, so 7.9 arrives as -7.
void SegmentContacts::SnakeDamage(Segment& segment, float damage) {
  if (segment.IsEdge())
    segment.HitAdjacent(static_cast<int>(-damage), TypeFeedback::Damage, TypeDamage::Default);
  else
    segment.ModifyHealth(-damage, TypeFeedback::Damage);
}

}  // namespace game

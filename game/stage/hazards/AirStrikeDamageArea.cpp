/*
 * Turns the trigger contacts of the sweeping volume into damage while CanDamage is set. Initialise
 * stores the share and forgets the previous strike's hits; OnTriggerEnter then sorts what was
 * touched into bats, breakables and snake segments, with segmentHited as the memory between
 * contacts.
 */
#include "game/stage/hazards/AirStrikeDamageArea.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "game/stage/hazards/BreakableObject.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(AirStrikeDamageArea, engine::Behaviour);

void AirStrikeDamageArea::Initialise(float damageMultiplier) {
  damageMultiplier_ = damageMultiplier;
  segmentHited.clear();
  CanDamage = true;
}

bool AirStrikeDamageArea::AlreadyHit(const Segment* segment) const {
  for (const auto& s : segmentHited)
    if (s.Get() == segment) return true;
  return false;
}

void AirStrikeDamageArea::OnTriggerEnter(engine::Collider& other) {
  if (!CanDamage || !other.CompareTag("Enemy")) return;
  // Bats, and the breakables that guns can hit too, take their whole health.
  if (auto* bat = other.GetComponent<EnemyBehaviour>()) {
    bat->TakeDamage(-bat->TotalHp(), false, false);
    return;
  }
  if (auto* prop = other.GetComponent<BreakableObject>()) {
    prop->TakeDamage(-prop->TotalHp(), false, false);
    return;
  }
  // Left before the segment is recorded, so a contact while evolving does not use up its one hit.
  if (GameManager::IsEvolving()) return;
  Segment* segment = nullptr;
  if (auto* sub = other.GetComponent<SubSegment>())
    segment = sub->SegmentParent();
  else
    segment = other.GetComponent<Segment>();
  if (!segment || AlreadyHit(segment)) return;
  segmentHited.emplace_back(segment);
  // The share is of the full hit points, not of those left: at 0.5, a segment with 200 in total is
  // dealt 100 even if it has 120 left.
  segment->ModifyHealth(damageMultiplier_ * -segment->TotalHp(), TypeFeedback::Damage, TypeDamage::AirStrike);
}

}  // namespace game

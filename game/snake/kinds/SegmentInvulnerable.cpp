/*
 * Copies the shared clock's phase into the invulnerable flag once per change, switching health,
 * icon and animation with it; ModifyHealth and GetAudio then go by that flag alone.
 */
#include "game/snake/kinds/SegmentInvulnerable.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "game/data/sound/AudioType.hpp"
#include "game/snake/kinds/KindEffects.hpp"

namespace game {

void SegmentInvulnerable::Start() {
  Segment::Start();
  kinds::SetShown(infinityIcon, false);
}

void SegmentInvulnerable::Update() {
  if (GameManager::IsPaused() || GameManager::IsEvolving()) return;
  const SegmentInvulnerableSO* clock = invulnerableSO.Get();
  // A segment without a clock counts as vulnerable.
  const bool now = clock && clock->isInvulnerable;
  // Acts only on a change; one that came during a pause is still seen here on the first update
  // that runs.
  if (now == invulnerable) return;
  invulnerable = now;
  if (invulnerable) {
    DisableHealth();
    kinds::SetShown(infinityIcon, true);
    SnakeAudio::PlaySFX(static_cast<int>(AudioType::sfxSegmentTurnedInvulnerable), SnakeAudio::kVolume);
  } else {
    EnableHealth();
    kinds::SetShown(infinityIcon, false);
  }
  const bool state = invulnerable;
  kinds::ForEachAnimation(*this, [state](SnakeAnimations& a) { a.InvulnerableToggleAnimation(state); });
}

void SegmentInvulnerable::ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) {
  if (invulnerable && typeDamage != TypeDamage::AirStrike) {
    // The hit still goes to the base, with no damage and the defence feedback.
    amount = 0;
    typeFeedback = TypeFeedback::Defense;
  }
  Segment::ModifyHealth(amount, typeFeedback, typeDamage, nullptr);
}

int SegmentInvulnerable::GetAudio(bool isCritical) const {
  if (invulnerable) return sfxHit;
  return isCritical ? sfxCriticalHit : SfxBaseHit;
}

COILFIRE_REGISTER_CLASS(SegmentInvulnerable, Segment);

}  // namespace game

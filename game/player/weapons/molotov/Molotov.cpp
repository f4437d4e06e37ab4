/*
 * Throws a bottle at a random visible segment and leaves a burning DamageArea where it comes down.
 * Throw picks the target and starts the jump tween, whose completion calls Land; Land spawns the
 * fire and returns the bottle to its pool. Update only spins the model.
 */
#include "game/player/weapons/molotov/Molotov.hpp"

#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/player/weapons/PerkWeaponRules.hpp"
#include "game/player/weapons/molotov/DamageArea.hpp"
#include "game/snake/Segment.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Molotov, engine::Behaviour);

using engine::Vector3;

Segment* Molotov::GetDirection() { return PerkWeaponRules::RandomSegmentInView(); }

// On false the bottle has already gone back to the pool, so the caller must not go on using it.
bool Molotov::Throw(engine::Transform& origin, float jumpPower, float jumpDuration, float flamesDuration) {
  Segment* target = GetDirection();
  if (!target) {
    PerkWeaponRules::Release(*this, pool_);
    return false;
  }
  transform().SetPosition(origin.position());
  // The fire lights where the segment was at the throw; the flight goes on through pauses.
  const Vector3 landing = target->transform().position() - 0.5f * engine::Up();
  inFlight_ = true;
  // The callback outlives this call, so it copies flamesDuration and checks through the Ref that
  // the bottle still exists.
  engine::Ref<Molotov> self(this);
  flight_ = engine::DOJump(transform(), landing, jumpPower, 1, jumpDuration)
                .SetEase(jumpEase)
                .OnComplete([self, flamesDuration] {
                  if (Molotov* m = self.Get()) m->Land(flamesDuration);
                });
  return true;
}

void Molotov::Land(float flamesDuration) {
  if (!inFlight_) return;
  inFlight_ = false;
  // After the game is over no fire is lit, but the bottle is still released below.
  if (!PerkWeaponRules::IsGameOver()) {
    // The landing point lies 0.5 under the segment and this lifts the fire by 0.2: for a segment
    // at height 1 the bottle ends at 0.5 and the fire at 0.7.
    const Vector3 at = transform().position() + 0.2f * engine::Up();
    if (engine::GameObject* area = engine::Instantiate(damageAreaPrefab, at, engine::Quaternion(1, 0, 0, 0)))
      if (auto* fire = area->GetComponent<DamageArea>()) fire->Init(Damage, Range, flamesDuration);
  }
  PerkWeaponRules::Release(*this, pool_);
}

// The turn is applied on the right, so it goes about the model's own x axis. A rotationSpeed of 36
// makes 360 degrees a second.
void Molotov::Update() {
  // Spins also while the run is paused.
  if (engine::GameObject* m = model.Get())
    m->transform().SetLocalRotation(
        m->transform().localRotation() *
        glm::angleAxis(glm::radians(rotationSpeed * engine::Time::deltaTime() * 10), engine::Vector3(1, 0, 0)));
}

}  // namespace game

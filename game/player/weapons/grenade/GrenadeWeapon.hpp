#pragma once

#include "engine/core/Routine.hpp"
#include "engine/tween/Ease.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/grenade/Grenade.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

namespace game {

class Segment;

class GrenadeSkillHandler : public SkillHandler {
 public:
  float areaSize = 1;
  int amount = 1;
  bool ApplySkill(WeaponSkill* skill) override;
};

// Lobs salvos of grenades at the nearest segment in an aim corridor ahead (and at segments further
// along the body, by `mode`), or at random points in a cone ahead when the corridor is empty.
class GrenadeWeapon : public WeaponBehaviour {
 public:
  // A cone point is drawn again while it lies off screen, at most this many times; then the throw
  // goes along the aim.
  static constexpr int kMaxConeDraws = 16;

  using ThrowSettings = GrenadeThrowSettings;

  GrenadeWeapon();

  QueuePool<Grenade> projectilePool;
  GrenadeThrowSettings throwSettings;
  int extraInitialAmount = 0;
  float damageRadius = 0;
  float delayGap = 0;
  float lineStartWidth = 5;
  float lineEndWidth = 15;
  float minDistance = 1;
  float maxDistance = 6;
  float angleRandomCone = 15;
  int mode = 0;
  COILFIRE_FIELDS_DERIVED(GrenadeWeapon, WeaponBehaviour, projectilePool, throwSettings, extraInitialAmount,
                          damageRadius, delayGap, lineStartWidth, lineEndWidth, minDistance, maxDistance,
                          angleRandomCone, mode)

  // The nearest segment of the current snake inside the aim corridor, or null.
  Segment* GetTargetSegment();
  // The segment `index` steps along the body from `baseSegment`: +2, -2, +3, -3, ... for index 1,
  // 2, 3, 4, ...; null outside the body.
  static Segment* GetAlternateSegment(Segment* baseSegment, int index);
  static Segment* GetRandomSegment();
  engine::Vector3 GetRandomConePosition(const engine::Vector3& forwardDirection);
  static float CalculateMaxDistance(const engine::Vector3& forwardDirection);
  // The aim point of grenade k of a salvo (at `target` when the corridor held one).
  engine::Vector3 AimPoint(bool hasTarget, Segment* target, int k, const engine::Vector3& origin);

  int SalvoSize();
  float BlastRadius();

  void Start() override;

 protected:
  void Attack() override;

 private:
  GrenadeSkillHandler* skills() { return GetSkillHandler<GrenadeSkillHandler>(); }
  engine::Routine ThrowWithDelay();
};

}  // namespace game

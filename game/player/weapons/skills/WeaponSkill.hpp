#pragma once

#include <string>

#include "engine/data/FieldReader.hpp"
#include "game/toolkit/helpers/SanitizeStringAttribute.hpp"

namespace game {

// One improvement carried by a weapon-skill perk; the weapon's skill handler interprets it.
class WeaponSkill {
 public:
  virtual ~WeaponSkill() = default;
};

// The field order is part of the perk description's placeholders.
class FrontalShotSkill : public WeaponSkill {
 public:
  int shotsAmount = 0;
  COILFIRE_FIELDS(FrontalShotSkill, shotsAmount)
};
class BazookaRangeSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(BazookaRangeSkill, multiplier)
};
class DiagonalShotSkill : public WeaponSkill {
 public:
  int shotsAmount = 0;
  COILFIRE_FIELDS(DiagonalShotSkill, shotsAmount)
};
class LateralShotSkill : public WeaponSkill {
 public:
  int shotsAmount = 0;
  COILFIRE_FIELDS(LateralShotSkill, shotsAmount)
};
class BackShotSkill : public WeaponSkill {
 public:
  int shotsAmount = 0;
  COILFIRE_FIELDS(BackShotSkill, shotsAmount)
};
class DamageSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(DamageSkill, multiplier)
};
class CritialSkill : public WeaponSkill {
 public:
  float chanceMultipier = 0;
  float damageMultipier = 0;
  COILFIRE_FIELDS(CritialSkill, chanceMultipier, damageMultipier)
};
class AttackSpeedSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(AttackSpeedSkill, multiplier)
};
class ShotSpeedSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(ShotSpeedSkill, multiplier)
};
class ProjectileSizeSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(ProjectileSizeSkill, multiplier)
};
class MultiAttackSkill : public WeaponSkill {
 public:
  int incrementAmount = 0;
  COILFIRE_FIELDS(MultiAttackSkill, incrementAmount)
};
class RangeSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(RangeSkill, multiplier)
};
class DurationSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(DurationSkill, multiplier)
};
class ActivatorSkill : public WeaponSkill {
 public:
  std::string key;
  static constexpr SanitizeStringAttribute keyFormat{Formatation::AllLower};
  COILFIRE_FIELDS(ActivatorSkill, key)
};

}  // namespace game

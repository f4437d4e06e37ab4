/*
 * Defines skills as small data records told apart by their type. COILFIRE_FIELDS names the fields
 * of each concrete skill, and Values() returns the same fields in the same order for the perk
 * description. A handler finds the concrete type with dynamic_cast and reads the fields directly,
 * so a new kind has no effect until a handler has a branch for it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldReader.hpp"
#include "game/toolkit/helpers/SanitizeStringAttribute.hpp"

namespace game {

// One improvement carried by a weapon-skill perk; the weapon's skill handler interprets it.
class WeaponSkill {
 public:
  // One public value of a skill, as a perk's description fills it in.
  struct Value {
    // Implicit conversion lets Values() return {shotsAmount}: an amount of 3 becomes one entry
    // holding 3, not three entries.
    Value(int v) : number(v) {}
    Value(float v) : number(v), isFloat(true) {}
    // number stays 0 here, so isText has to be checked before number is used.
    Value(std::string v) : text(std::move(v)), isText(true) {}
    double number = 0;
    bool isFloat = false;
    std::string text;
    bool isText = false;
  };

  // Allows deletion through a WeaponSkill pointer; the virtual functions also make the class
  // polymorphic, which the handlers' dynamic_cast needs.
  virtual ~WeaponSkill() = default;
  // The skill's fields in declaration order.
  virtual std::vector<Value> Values() const { return {}; }
};

// The field order is part of the perk description's placeholders.
class FrontalShotSkill : public WeaponSkill {
 public:
  int shotsAmount = 0;
  COILFIRE_FIELDS(FrontalShotSkill, shotsAmount)
  std::vector<Value> Values() const override { return {shotsAmount}; }
};
class BazookaRangeSkill : public WeaponSkill {
 public:
  // Added to PistolSkillHandler::areaSize, which starts at 1, so a single 0.25 raises it to 1.25.
  float multiplier = 0;
  COILFIRE_FIELDS(BazookaRangeSkill, multiplier)
  std::vector<Value> Values() const override { return {multiplier}; }
};
class DiagonalShotSkill : public WeaponSkill {
 public:
  int shotsAmount = 0;
  COILFIRE_FIELDS(DiagonalShotSkill, shotsAmount)
  std::vector<Value> Values() const override { return {shotsAmount}; }
};
class LateralShotSkill : public WeaponSkill {
 public:
  int shotsAmount = 0;
  COILFIRE_FIELDS(LateralShotSkill, shotsAmount)
  std::vector<Value> Values() const override { return {shotsAmount}; }
};
class BackShotSkill : public WeaponSkill {
 public:
  int shotsAmount = 0;
  COILFIRE_FIELDS(BackShotSkill, shotsAmount)
  std::vector<Value> Values() const override { return {shotsAmount}; }
};
class DamageSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(DamageSkill, multiplier)
  std::vector<Value> Values() const override { return {multiplier}; }
};
class CritialSkill : public WeaponSkill {
 public:
  float chanceMultipier = 0;
  float damageMultipier = 0;
  COILFIRE_FIELDS(CritialSkill, chanceMultipier, damageMultipier)
  std::vector<Value> Values() const override { return {chanceMultipier, damageMultipier}; }
};
class AttackSpeedSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(AttackSpeedSkill, multiplier)
  std::vector<Value> Values() const override { return {multiplier}; }
};
class ShotSpeedSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(ShotSpeedSkill, multiplier)
  std::vector<Value> Values() const override { return {multiplier}; }
};
// Neither PistolSkillHandler nor ShurikenSkillHandler has a branch for this type, so both refuse
// it. The same holds for RangeSkill and DurationSkill.
class ProjectileSizeSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(ProjectileSizeSkill, multiplier)
  std::vector<Value> Values() const override { return {multiplier}; }
};
class MultiAttackSkill : public WeaponSkill {
 public:
  // Added to shurikenAmount, which starts at 1: an increment of 2 makes volleys of three.
  int incrementAmount = 0;
  COILFIRE_FIELDS(MultiAttackSkill, incrementAmount)
  std::vector<Value> Values() const override { return {incrementAmount}; }
};
class RangeSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(RangeSkill, multiplier)
  std::vector<Value> Values() const override { return {multiplier}; }
};
class DurationSkill : public WeaponSkill {
 public:
  float multiplier = 0;
  COILFIRE_FIELDS(DurationSkill, multiplier)
  std::vector<Value> Values() const override { return {multiplier}; }
};
class ActivatorSkill : public WeaponSkill {
 public:
  std::string key;
  // PistolSkillHandler compares key with lower-case words, so a key in another case would match
  // none of them.
  static constexpr SanitizeStringAttribute keyFormat{Formatation::AllLower};
  COILFIRE_FIELDS(ActivatorSkill, key)
  std::vector<Value> Values() const override { return {key}; }
};

}  // namespace game

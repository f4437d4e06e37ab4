/*
 * Gives each kind of snake part a fixed number and repeats the names for the engine's enum macro;
 * SnakeBuilder prints these numbers in its errors.
 */
#pragma once

#include "engine/data/FieldReader.hpp"

namespace game {

enum class SegmentType {
  BODY_BASIC = 0,
  BODY_INVULNERABLE = 1,
  BODY_FURIOUS = 2,
  BODY_HEALER = 3,
  BODY_REGENERATOR = 4,
  BODY_SHIELDED = 5,
  BODY_ARMORED = 6,
  BODY_LAYER = 7,
  BODY_EXPLOSIVE = 8,
  HEAD = 9,
  TAIL = 10,
};

COILFIRE_ENUM_NAMES(SegmentType, BODY_BASIC, BODY_INVULNERABLE, BODY_FURIOUS, BODY_HEALER, BODY_REGENERATOR,
                    BODY_SHIELDED, BODY_ARMORED, BODY_LAYER, BODY_EXPLOSIVE, HEAD, TAIL)

}  // namespace game

#pragma once

#include "engine/core/Math.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

// One kind of experience drop: orbs per drop, experience per orb, the ring's radius, and where
// the last dropper died (written just before the drop channel is raised).
class XPStatSO : public engine::Asset {
 public:
  float xp = 10;
  int amount = 3;
  float radius = 1;
  engine::Vector3 positionSpawn{0, 0, 0};
  COILFIRE_FIELDS(XPStatSO, xp, amount, radius)

  float XP() const { return xp; }
  int Amount() const { return amount; }
  float Radius() const { return radius; }
  const engine::Vector3& PositionSpawn() const { return positionSpawn; }
  void SetPositionSpawn(const engine::Vector3& position) { positionSpawn = position; }
};

}  // namespace game

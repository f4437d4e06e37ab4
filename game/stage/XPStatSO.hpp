#pragma once

#include "engine/core/Math.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

// The experience one dying segment drops, and where it drops it.
class XPStatSO : public engine::Asset {
 public:
  int xp = 30;
  engine::Vector3 positionSpawn{0, 0, 0};
  COILFIRE_FIELDS(XPStatSO, xp)
};

}  // namespace game

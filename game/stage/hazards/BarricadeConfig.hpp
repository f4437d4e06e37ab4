#pragma once

#include "engine/data/FieldReader.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace game {

// From which stage on barricades are built (1-based stage number).
class BarricadeConfig : public SingletonSO<BarricadeConfig> {
 public:
  int startAtStageLevel = 3;
  COILFIRE_FIELDS(BarricadeConfig, startAtStageLevel)

  int StartAtStageLevel() const { return startAtStageLevel; }
};

}  // namespace game

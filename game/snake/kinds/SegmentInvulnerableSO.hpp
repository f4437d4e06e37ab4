#pragma once

#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

// The invulnerability clock shared by the snake controller and every invulnerable segment: all
// invulnerable segments switch phase in the same frame.
class SegmentInvulnerableSO : public engine::Asset {
 public:
  float timeVulnerable = 3;
  float timeInvulnerable = 5;
  COILFIRE_FIELDS(SegmentInvulnerableSO, timeVulnerable, timeInvulnerable)

  // Run-time state, not saved with the asset.
  float globalTimer = 0;
  bool isInvulnerable = false;

  void Initialize();
  void UpdateTimer(float deltaTime);
};

}  // namespace game

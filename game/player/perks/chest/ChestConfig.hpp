#pragma once

#include <vector>

#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace game {

// The settings every perk chest shares.
class ChestConfig : public SingletonSO<ChestConfig> {
 public:
  // Fallback perks when none of a chest's own fits the equipped gun.
  std::vector<engine::AssetRef<Perk>> geralPerks;
  // Chests exist from this stage number on, counting stages from 1.
  int startAtStageLevel = 1;
  COILFIRE_FIELDS(ChestConfig, geralPerks, startAtStageLevel)

  std::vector<Perk*> GeralPerks() const;
  int StartAtStageLevel() const { return startAtStageLevel; }
};

}  // namespace game

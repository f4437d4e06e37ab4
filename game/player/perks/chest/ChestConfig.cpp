/*
 * Registers the shared chest settings and returns the fallback perk references as a fresh pointer
 * list, in order.
 */
#include "game/player/perks/chest/ChestConfig.hpp"

#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ChestConfig, engine::Asset);

std::vector<Perk*> ChestConfig::GeralPerks() const {
  std::vector<Perk*> out;
  for (const auto& p : geralPerks) out.push_back(p.Get());
  return out;
}

}  // namespace game

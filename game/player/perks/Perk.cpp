/*
 * Registers Perk as an abstract asset and hands Apply to PerksService.
 */
#include "game/player/perks/Perk.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "game/player/perks/PerksService.hpp"

namespace game {

COILFIRE_REGISTER_ABSTRACT(Perk, engine::Asset);

void Perk::Apply() { PerksService::SelectPerk(this); }

}  // namespace game

// The gunner's health for the analytics reports, which sit below the player and cannot ask it.

#include "engine/core/World.hpp"
#include "game/data/analytics/AnalyticsSources.hpp"
#include "game/player/PlayerHealth.hpp"

namespace game {

namespace {

std::optional<float> GunnerHealth() {
  engine::World* world = engine::World::CurrentOrNull();
  PlayerHealth* health = world ? world->FindObjectOfType<PlayerHealth>() : nullptr;
  if (!health) return std::nullopt;
  return health->CurrentHealth();
}

[[maybe_unused]] const bool installed = [] {
  AnalyticsSources::gunnerHealth = GunnerHealth;
  return true;
}();

}  // namespace

}  // namespace game

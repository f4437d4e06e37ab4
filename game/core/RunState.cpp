#include "game/core/RunState.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/World.hpp"

namespace game {

namespace {

// The run read last: actors read the flags every frame, and the world's service table is a map.
struct Cached {
  engine::World* world = nullptr;
  RunState* state = nullptr;
};
Cached cached;

}  // namespace

RunState::RunState(engine::World& world) : world_(&world) {}

RunState::~RunState() {
  if (cached.state == this) cached = {};
}

RunState* RunState::Find() {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  if (cached.world == world && cached.state) return cached.state;
  cached = {world, &world->Service<RunState>()};
  return cached.state;
}

bool RunState::PassGate(bool EffectGates::*gate, double seconds) {
  RunState* run = Find();
  if (!run || !(run->gates.*gate)) return false;
  run->gates.*gate = false;
  // No owner: the run is a world service, not a component. A world torn down cancels the wait;
  // the next world's run starts with its gates open.
  [](engine::World* world, bool EffectGates::*g, double wait) -> engine::Task<void> {
    co_await engine::Delay(wait);
    if (RunState* r = Find(); r && r->world_ == world) r->gates.*g = true;
  }(run->world_, gate, seconds)
                                                                     .Forget();
  return true;
}

RunState& RunState::Current() {
  if (RunState* run = Find()) return *run;
  return engine::World::Current().Service<RunState>();  // reports the missing world
}

}  // namespace game

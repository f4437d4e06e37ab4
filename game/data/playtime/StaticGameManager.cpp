/*
 * Keeps play time and a level count in one static state, with a hidden object that listens for
 * focus changes. The accessors create that object on demand. Each focus change moves the session
 * time not yet counted into the totals, so these lag behind SessionPlaytime until the next update.
 */
#include "game/data/playtime/StaticGameManager.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS_AS(StaticGameManager::AppFocus, engine::Behaviour, "StaticGameManager+AppFocus");

namespace {
struct State {
  int levelOverallCount = 0;
  StaticGameManager::Span overall{0};
  StaticGameManager::Span stored{0};
  engine::Ref<StaticGameManager::AppFocus> listener;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void StaticGameManager::EnsureListener() {
  engine::World* world = engine::World::CurrentOrNull();
  // Without a world nothing is created, and a later access tries again.
  if (!world || state().listener) return;
  engine::GameObject* host = world->CreateGameObject("Auto Instantiated Manager");
  state().listener.Reset(host->AddComponent<AppFocus>());
  // The host has to survive scene changes, or focus changes would no longer reach the totals.
  world->DontDestroyOnLoad(host);
}

// Gaining and losing focus are treated alike, since only the uncounted difference is added.
void StaticGameManager::AppFocus::OnApplicationFocus(bool) { UpdateOverallPlaytime(); }

int StaticGameManager::LevelOverallCount() {
  EnsureListener();
  return state().levelOverallCount;
}
int StaticGameManager::SessionCount() {
  EnsureListener();
  return 0;
}
StaticGameManager::Span StaticGameManager::OverallPlaytime() {
  EnsureListener();
  return state().overall;
}
StaticGameManager::Span StaticGameManager::SessionStoredPlaytime() {
  EnsureListener();
  return state().stored;
}
StaticGameManager::Span StaticGameManager::SessionPlaytime() {
  EnsureListener();
  engine::World* world = engine::World::CurrentOrNull();
  // The set clock wins, then the world's, then 0. A reading of 2.0006 seconds rounds to 2001
  // milliseconds.
  const double seconds = clock ? clock() : world ? world->time().realtimeSinceStartup : 0;
  return Span(static_cast<long long>(std::llround(seconds * 1000.0)));
}

void StaticGameManager::UpdateOverallPlaytime() {
  // With 3000 ms stored and a session of 5000, both totals grow by 2000; a second call at the same
  // instant adds 0.
  const Span span = SessionPlaytime() - state().stored;
  state().overall += span;
  state().stored += span;
}

void StaticGameManager::IncreaseLevelOverallCount() {
  EnsureListener();
  ++state().levelOverallCount;
}
void StaticGameManager::SetLevelOverallCount(int value) {
  EnsureListener();
  state().levelOverallCount = value;
}
void StaticGameManager::ResetAllData() {
  EnsureListener();
  OnResetAllData.Raise();
}

// The clock and the event subscribers lie outside State and stay as they are.
void StaticGameManager::ResetForNewRun() { state() = State(); }

}  // namespace game

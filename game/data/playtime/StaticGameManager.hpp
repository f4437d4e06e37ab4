#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace game {

// Run-wide counters for analytics: the play time of this launch, caught up at each focus change,
// and a level count. Nothing is saved.
class StaticGameManager {
 public:
  using Span = std::chrono::milliseconds;

  // The listener that follows focus changes, on "Auto Instantiated Manager".
  class AppFocus : public engine::Behaviour {
   public:
    void OnApplicationFocus(bool focused) override;
    bool WantsUpdate() const override { return false; }
  };

  static int LevelOverallCount();
  static int SessionCount();
  static Span OverallPlaytime();
  static Span SessionStoredPlaytime();
  // Real time since the application started, in whole milliseconds.
  static Span SessionPlaytime();

  static void UpdateOverallPlaytime();
  static void IncreaseLevelOverallCount();
  static void SetLevelOverallCount(int value);
  static void ResetAllData();
  // The game's state as an enumeration value; none, since nothing sets it.
  static std::optional<int> GameState() { return std::nullopt; }
  static void SetGameState(int) {}
  static void Save() {}

  static inline engine::Event<int> OnGameStateChange;
  static inline engine::Event<> OnResetAllData;

  // Back to a fresh launch (tests).
  static void ResetForNewRun();
  // The real-time clock in seconds since start; the world's when empty (tests set their own).
  static inline std::function<double()> clock;

 private:
  // Makes the listener on first use in the current world.
  static void EnsureListener();
};

}  // namespace game

#pragma once

#include <string>

namespace game {

// Test operations for the debug panel and the test scene, and the switches that game code reads
// when its objects start, so a change made while testing reaches what is created afterwards.
// Nothing here is saved except where an operation saves game data itself. The operations reach
// into every subsystem, so they are defined with the debug tools (game/debug/Cheats.cpp); game
// code only reads the switches.
class Cheats {
 public:
  // The run builds stage level 58 once instead of the saved level (the stage benchmark).
  static inline bool BenchmarckLoaded = false;
  // The in-run display shows itself when it starts.
  static inline bool hud = true;
  // Every snake built afterwards shows its segments' hit-point labels.
  static inline bool numbers = true;
  // The aim line shows itself when it starts.
  static inline bool aimLine = true;

  // Each operation acts on the first object of its kind in the loaded scenes and does nothing
  // when there is none.
  static void KillSnake();
  static void KillPlayer();
  // A new perk offer while a level-up is under way, else a level-up.
  static void LevelUp();
  static void StageBenchmark();
  // A fixed strong pistol build for measuring performance.
  static void BoosterBenchmark();
  // The first owned gun of that class gets the level, unsaved.
  static void SetGunLevel(const std::string& weaponType, int level);
  static void FullCurrencies();
  static void NoCurrencies();
  // Clears every save record and preference, flushes the store and restarts from "Entry".
  static void ResetSave();
  // Saves the 1-based stage number (as the 0-based stage level, never below 0) and restarts.
  static void SetLevel(int level);
  // Saves a number of upgrade steps the current stage level allows, and restarts.
  static void SetUpgradeLevel(int level);
  static void DisableMusic();
  static void DisableSFX();
  // Loads "Entry" at once, without the curtain.
  static void ReloadScene();

  // Back to the defaults (tests).
  static void Reset() {
    BenchmarckLoaded = false;
    hud = true;
    numbers = true;
    aimLine = true;
  }
};

}  // namespace game

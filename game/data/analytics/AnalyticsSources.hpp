#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// What the running stage tells the reports. Its figures come from the run's own layers, which
// install a source when the game is linked together (the reports sit below them).
struct RunFigures {
  std::optional<int> substageIndex;  // 0-based; none while no stage exists
  int segmentsKilled = 0;
  int levelUpCount = 0;
  int currentLevelInGame = 0;
  float timeInLevel = 0;
  int targetScore = 0;
  int reachedScore = 0;
  std::vector<std::string> perksSelected;
  std::string failReason;
  std::optional<float> snakeDistance;  // the current substage's snake to the gunner
};

class AnalyticsSources {
 public:
  // Plain function pointers: set from static initialisers in other files, so they must be
  // constant-initialised themselves.
  using RunSource = std::optional<RunFigures> (*)();
  using HealthSource = std::optional<float> (*)();
  // The run of the "Gameplay" scene; nothing outside one.
  static inline RunSource run = nullptr;
  // The gunner's current health; nothing when the scene has no gunner.
  static inline HealthSource gunnerHealth = nullptr;

  static std::optional<RunFigures> Run() { return run ? run() : std::nullopt; }
  // The running stage's substage index; 0 when no stage exists.
  static int SubstageIndex() {
    const auto figures = Run();
    return figures && figures->substageIndex ? *figures->substageIndex : 0;
  }
  static std::optional<float> GunnerHealth() { return gunnerHealth ? gunnerHealth() : std::nullopt; }
};

}  // namespace game

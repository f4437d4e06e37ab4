#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Transform.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace game {

// One row of a difficulty table: enemy toughness, hit-point growth, experience and coins.
struct LevelMulti {
  float difficulty = 0;
  float hpIncrement = 0;
  float xpRequiredIncrement = 0;
  float coinsMultiplier = 0;
};

// The run's state: pause, level-up choice, game over, kill count, and the run-wide events.
class GameManager : public Singleton<GameManager> {
 public:
  static inline engine::Event<bool> OnPauseChange;
  static inline engine::Event<bool> SnakeBlocked;
  static inline engine::Event<> OnPlayerDeath;
  static inline engine::Event<> OnPlayerRevived;
  static inline engine::Event<> OnGameOver;
  static inline engine::Event<> TempGameOver;

  static inline bool isPaused = false;
  static inline std::string FailReason;
  bool isEvolving = false;
  int segmentsKilledCount = 0;

  static bool IsPaused() { return isPaused; }
  static void SetIsPaused(bool value);
  static bool IsGameOver() { return _isGameOver; }
  static void SetIsGameOver(bool value);
  static bool IsEvolving();

  int Reached_Score() const { return reachedScore_; }
  void SetReached_Score(int value) { reachedScore_ = value; }

  void PauseGame() { SetIsPaused(true); }
  void ReturnGame() { SetIsPaused(false); }
  void SegmentDied() { segmentsKilledCount += 1; }
  void StopSnake(bool move) { SnakeBlocked.Raise(move); }
  void EffectSegmentJoin(engine::Transform* pos);

  LevelMulti GetLevelMultipliers() const;

 private:
  static inline bool _isGameOver = false;
  int reachedScore_ = 0;
};

}  // namespace game

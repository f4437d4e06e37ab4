#include "game/stage/GameManager.hpp"

namespace game {

void GameManager::SetIsPaused(bool value) {
  isPaused = value;
  OnPauseChange.Raise(value);
}

void GameManager::SetIsGameOver(bool value) {
  _isGameOver = value;
  if (value) OnGameOver.Raise();
}

bool GameManager::IsEvolving() {
  GameManager* gm = Instance();
  return gm && gm->isEvolving;
}

void GameManager::EffectSegmentJoin(engine::Transform* /*pos*/) {}

LevelMulti GameManager::GetLevelMultipliers() const { return {1, 1, 1, 1}; }

}  // namespace game

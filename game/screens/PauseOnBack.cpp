#include "game/screens/PauseOnBack.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/ScreenStack.hpp"
#include "game/screens/run/UIGameplay.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(PauseOnBack, engine::Behaviour);

void PauseOnBack::OnEnable() {
  ListenWhileEnabled(world().Service<engine::ScreenStack>().backWithNothingOpen, [this] { Back(); });
  // A pause ended by other means (a pause screen's resume) is no longer this key's to end.
  ListenWhileEnabled(GameManager::OnPauseChange(), [this](bool paused) {
    if (!paused) pausedByBack_ = false;
  });
}

void PauseOnBack::OnDisable() { pausedByBack_ = false; }

void PauseOnBack::Back() {
  // The run's display owns its pause screen: the key opens and closes it as its button does.
  if (UIGameplay* ui = UIGameplay::Instance()) {
    if (ui->PauseHeld())
      ui->ResumeGame();
    else
      ui->PauseGame();
    return;
  }
  GameManager* gm = GameManager::Instance();
  StageManager* stages = StageManager::Instance();
  // The pause button shows only once the snake has made its entrance, and resuming waits for it.
  if (!gm || !stages || !stages->SnakeEntranceDone() || GameManager::IsGameOver() || GameManager::IsEvolving()) return;
  if (!GameManager::IsPaused()) {
    if (!GameManager::IsStarted()) return;
    gm->PauseGame();
    pausedByBack_ = true;
  } else if (pausedByBack_) {
    // Only the pause this key made: a death, an advert or a level-up keeps its own.
    pausedByBack_ = false;
    gm->ReturnGame();
  }
}

PauseOnBack* PauseOnBack::Build(engine::World& world) {
  return world.CreateGameObject("PauseOnBack")->AddComponent<PauseOnBack>();
}

}  // namespace game

/*
 * Closes a run with a heading and a button, shown some time after the run is decided. The
 * stage-completed and player-death events each start a ShowLater task, which waits, ends the run
 * if it was lost, then fills in and shows the panel. From then on Continue loads the menu. The
 * flags pending_ and shown_ are shared by both paths, so the first event decides the ending and
 * later ones are dropped.
 */
#include "game/screens/RunEndPanel.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/SceneNames.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(RunEndPanel, engine::Behaviour);

void RunEndPanel::OnEnable() {
  ListenWhileEnabled(StageManager::OnStageCompleted(), &RunEndPanel::StageWon);
  ListenWhileEnabled(GameManager::OnPlayerDeath(), &RunEndPanel::PlayerDied);
}


void RunEndPanel::StageWon() {
  StartTask([this] { return ShowLater(winDelay, "STAGE CLEAR", false); });
}

void RunEndPanel::PlayerDied() {
  StartTask([this] { return ShowLater(lossDelay, "DEFEAT", true); });
}

// The text is taken by value because the coroutine outlives the call: its frame needs its own copy
// across the wait.
engine::Task<void> RunEndPanel::ShowLater(float seconds, std::string text, bool loseRun) {
  // A death one second after a win finds pending_ set and returns here, so the stage stays won and
  // GameOver is not called from this task.
  if (shown_ || pending_) co_return;
  pending_ = true;
  // The death pauses the run, so the wait runs on unscaled time.
  co_await engine::Delay(seconds, engine::TimeKind::Unscaled);
  pending_ = false;
  // Set with no wait after pending_ is cleared, which leaves no gap for a second ending to start.
  // It is not cleared again, so one instance shows one ending.
  shown_ = true;
  if (loseRun)
    if (GameManager* gm = GameManager::Instance()) gm->GameOver();
  if (engine::Text* t = title.Get()) t->text = text;
  if (engine::GameObject* g = panel.Get()) g->SetActive(true);
}

void RunEndPanel::Continue() {
  // Calls made before the panel is up, including during the delay, do nothing.
  if (!shown_) return;
  SceneLoader::Load(SceneNames::kMenu, 0, true);
}

RunEndPanel* RunEndPanel::Build(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("RunEndPanel");
  // Off while the tree is built and on again at the end, so it goes live with its references and
  // button already wired.
  root->SetActive(false);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 60;
  root->AddComponent<engine::CanvasScaler>();
  auto* end = root->AddComponent<RunEndPanel>();

  engine::GameObject* panel = world.CreateGameObject("Panel", &root->transform());
  panel->AddComponent<engine::RectTransform>()->Stretch();
  panel->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.5f);
  end->panel.Reset(panel);

  engine::GameObject* heading = world.CreateGameObject("Title", &panel->transform());
  auto* hr = heading->AddComponent<engine::RectTransform>();
  // The anchors span the full width at mid-height, so a width delta of 0 means as wide as the
  // canvas.
  hr->anchorMin = {0, 0.5f};
  hr->anchorMax = {1, 0.5f};
  hr->anchoredPosition = {0, 120};
  hr->sizeDelta = {0, 100};
  auto* title = heading->AddComponent<engine::Text>();
  title->fontSize = 64;
  title->color = engine::Color(1, 0.9f, 0.3f, 1);
  end->title.Reset(title);

  engine::GameObject* button = world.CreateGameObject("Continue", &panel->transform());
  auto* br = button->AddComponent<engine::RectTransform>();
  br->anchorMin = br->anchorMax = {0.5f, 0.5f};
  br->sizeDelta = {340, 110};
  br->anchoredPosition = {0, -80};
  button->AddComponent<engine::Image>()->color = engine::Color(0.2f, 0.65f, 0.3f, 1);
  button->AddComponent<engine::Button>()->onClick.Add([end] { end->Continue(); });
  engine::GameObject* label = world.CreateGameObject("Label", &button->transform());
  label->AddComponent<engine::RectTransform>()->Stretch();
  auto* lt = label->AddComponent<engine::Text>();
  lt->text = "CONTINUE";
  lt->fontSize = 44;
  lt->color = engine::Color(1, 1, 1, 1);

  // The panel alone stays hidden; the root goes active so that the component can listen for the
  // run's end.
  panel->SetActive(false);
  root->SetActive(true);
  return end;
}

}  // namespace game

/*
 * Runs the change between two substages as coroutines that write material values frame by frame.
 * The fade of the old path is awaited before the stage's index advances, while the reveal of the
 * new path is started and left running, so the snake's spawn and play overlap with it. Both fades
 * stand still while the game is paused or evolving. Objects can vanish during a wait, so
 * references are checked again after it.
 */
#include "game/stage/VisualSubstageTransition.hpp"

#include <algorithm>

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SplineContainer.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/EnvironmentManager.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

namespace {

// The first matching entry wins. A theme without an entry gives an empty reference, which the
// callers take as "no effect".
engine::TemplateRef ForTheme(const std::vector<ObjectPair<Theme, engine::TemplateRef>>& list, Theme theme) {
  for (const auto& p : list)
    if (p.Object1 == theme) return p.Object2;
  return {};
}

bool Frozen() { return GameManager::IsPaused() || GameManager::IsEvolving(); }

Theme CurrentTheme() {
  StagesProgression* hub = StagesProgression::Instance();
  StageManager* stages = StageManager::Instance();
  if (!hub || !stages) return Theme::None;
  // The level is looped before the schedule is read: with 5 stages, level 7 shows the theme of
  // level 2, even if the theme runs cover more than 5 levels.
  return hub->GetStageTheme(StagesProgression::GetLoopedStageLevel(stages->StageLevel()));
}

}  // namespace

engine::Task<void> VisualSubstageTransition::ChangePath(Stage* stageIn) {
  // This component and the stage may both be destroyed while the fade is awaited; these references
  // let the code notice it.
  engine::Ref<VisualSubstageTransition> self(this);
  engine::Ref<Stage> stage(stageIn);
  if (!stageIn) co_return;
  const int i = stageIn->CurrentSubstageIndex();
  const std::vector<Substage*> substages = stageIn->Substages();
  // An index out of range leaves no old substage; the fade and the hiding of the snake are then
  // skipped, and the transition still goes on.
  Substage* oldSub =
      i >= 0 && i < static_cast<int>(substages.size()) ? substages[static_cast<std::size_t>(i)] : nullptr;
  SnakePath* oldPath = oldSub ? oldSub->Path() : nullptr;
  engine::Ref<SnakeController> oldSnake(oldPath ? oldPath->Snake() : nullptr);

  for (engine::GameObject* o : world().FindGameObjectsWithTag("Obstacle")) {
    if (obstaclesDestroyparticle)
      engine::Instantiate(obstaclesDestroyparticle, o->transform().position(), engine::Quaternion(1, 0, 0, 0));
    world().Destroy(o);
  }
  co_await PathOut(oldPath ? oldPath->Spline() : nullptr);
  if (!self.Get() || !stage.Get()) co_return;

  if (SnakeController* dead = oldSnake.Get())
    for (Segment* part : dead->Segments())
      if (part) part->gameObject().SetActive(false);

  // Has to come before CurrentSubstage is read below, and after the old path and snake were looked
  // up through the old index.
  stage->SetCurrentSubstageIndex(i + 1);
  const Theme theme = CurrentTheme();
  Substage* newSub = stage->CurrentSubstage();
  SnakePath* newPath = newSub ? newSub->Path() : nullptr;
  if (EnvironmentManager* environment = EnvironmentManager::Instance()) environment->SetPathMaterial();
  if (EnvironmentChunks* chunks = StageManager::GetEnvironmentChunks(); chunks && newPath)
    chunks->DisableChunks(newPath->SplineType());
  const engine::TemplateRef particle = ForTheme(particlesPathByTheme, theme);
  ObstaclesIn(theme);
  // Started without waiting, so the snake is spawned before the reveal ends. PathIn takes its
  // arguments by value, so it does not depend on the lambda's captures once it has been called.
  if (newPath) StartTask([this, spline = newPath->Spline(), particle] { return PathIn(spline, particle); });
  if (StageManager* stages = StageManager::Instance()) stages->SpawnSnake();
  // PathIn makes no progress while the game is paused, so clearing the pause also lets the reveal
  // run.
  GameManager::SetIsPaused(false);
  GameManager::SetIsStarted(true);
}

engine::Task<void> VisualSubstageTransition::PathOut(engine::SplineContainer* pathIn) {
  engine::Ref<engine::SplineContainer> path(pathIn);
  engine::MeshRenderer* renderer = pathIn ? pathIn->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
  engine::MaterialPtr material = renderer ? renderer->sharedMaterial() : nullptr;
  // A path that is missing, cannot fade or is already invisible finishes here without waiting a
  // frame.
  if (!material || !material->HasProperty("_Alpha") || material->GetFloat("_Alpha") <= 0) co_return;
  // A duration of zero hides the path at once and avoids a division by zero below.
  if (substageOutDuration <= 0) {
    material->SetFloat("_Alpha", 0);
    co_return;
  }
  float elapsed = 0;
  float alpha = 1;
  while (alpha > 0) {
    // The material pointer can outlive the path, so the path itself is checked on each pass.
    if (!path.Get()) co_return;
    if (!Frozen()) {
      elapsed += engine::Time::deltaTime();
      alpha = 1 - std::clamp(elapsed / substageOutDuration, 0.0f, 1.0f);
      material->SetFloat("_Alpha", alpha);
    }
    // No wait once alpha is 0, so the caller goes on in the same frame. While frozen, alpha keeps
    // its value and the loop waits here.
    if (alpha > 0) co_await engine::Yield();
  }
}

engine::Task<void> VisualSubstageTransition::PathIn(engine::SplineContainer* pathIn, engine::TemplateRef particle) {
  engine::Ref<engine::SplineContainer> path(pathIn);
  engine::MeshRenderer* renderer = pathIn ? pathIn->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
  engine::MaterialPtr material = renderer ? renderer->sharedMaterial() : nullptr;
  if (!material) co_return;
  if (!material->HasProperty("_Gradient_Alpha")) {
    engine::Log::Error("Material ", material->name(), " does not have the property ", "_Gradient_Alpha");
    co_return;
  }
  // The reveal is measured in path length, not as a fraction: on a path 20 long, half the duration
  // sets 10.
  const float length = pathIn->GetLength();
  // PathOut leaves this at 0; a material used by both paths would otherwise stay invisible.
  if (material->HasProperty("_Alpha")) material->SetFloat("_Alpha", 1);
  // Without a particle for the theme the path is still revealed.
  engine::Ref<engine::GameObject> runner(particle ? engine::Instantiate(particle, pathIn->transform().position(),
                                                                        engine::Quaternion(1, 0, 0, 0), &transform())
                                                  : nullptr);
  if (substageInDuration <= 0) {
    material->SetFloat("_Gradient_Alpha", length);
  } else {
    float elapsed = 0;
    float t = 0;
    while (t < 1) {
      // Leaves the loop instead of returning, so the travelling particle is still destroyed below.
      if (!path.Get()) break;
      if (!Frozen()) {
        elapsed += engine::Time::deltaTime();
        t = elapsed / substageInDuration;
        // The last frame usually overshoots, for example t = 1.04; clamping ends the reveal and
        // the particle exactly at the path's end.
        const float c = std::clamp(t, 0.0f, 1.0f);
        material->SetFloat("_Gradient_Alpha", length * c);
        if (engine::GameObject* g = runner.Get()) {
          engine::Vector3 position, tangent, up;
          path->Evaluate(c, position, tangent, up);
          g->transform().SetPosition(position);
          // A zero tangent cannot be normalised, so the particle then keeps its last rotation.
          if (glm::length(tangent) > 0) g->transform().SetRotation(glm::quatLookAtLH(glm::normalize(tangent), up));
        }
      }
      if (t < 1) co_await engine::Yield();
    }
  }
  if (engine::GameObject* g = runner.Get()) g->world().Destroy(g);
}

void VisualSubstageTransition::ObstaclesIn(Theme theme) {
  const engine::TemplateRef burst = ForTheme(particlesObstaclesByTheme, theme);
  // Without a burst for the theme the obstacles do not rise either; they simply stay at their
  // authored height.
  if (!burst) return;
  for (engine::GameObject* o : world().FindGameObjectsWithTag("Obstacle")) {
    // PathOut can finish without waiting a frame, so obstacles that ChangePath has just marked for
    // destruction may still be found here.
    if (o->IsPendingDestroy()) continue;
    engine::GameObject* fx = engine::Instantiate(burst, o->transform().position(), engine::Quaternion(1, 0, 0, 0));
    if (fx)
      if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
    // Obstacles stand on the ground at their authored height; they rise to it from 2 below.
    const engine::Vector3 end = o->transform().position();
    // The end height is read before this move: an obstacle at y 0.5 drops to -1.5 and takes one
    // second to come back.
    o->transform().SetPosition({end.x, end.y - 2, end.z});
    engine::Ref<engine::GameObject> effect(fx);
    engine::DOMoveY(o->transform(), end.y, 1).OnComplete([effect] {
      if (engine::GameObject* g = effect.Get()) g->world().Destroy(g);
    });
  }
}

}  // namespace game

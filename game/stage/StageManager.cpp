/*
 * Takes a stage from creation to completion. CreateStage starts BuildAsync, which replaces the old
 * stage, waits for the scenery, spawns the snake and starts play. The snake's death leads to
 * CompletionCheck, which either moves on to the next substage and its snake or ends the stage with
 * reports, a raised level and a save. These tasks can be suspended while objects are destroyed, so
 * what is needed after a wait is held as a reference or checked again.
 */
#include "game/stage/StageManager.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/core/CameraController.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/ParamEventsAdapt.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/analytics/VrokAnaliticsSource.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/EnvironmentManager.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageTemplate.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/VisualSubstageTransition.hpp"

namespace game {

// The progression assigned for the current HasBats value comes first; the shared instance stands
// in when none is assigned.
StagesProgression* StageManager::GetStagesProgression() const {
  StagesProgression* chosen = RemoteVars::HasBats ? _stagesProgression.Get() : _noBatsStagesProgression.Get();
  return chosen ? chosen : StagesProgression::Instance();
}

// Follows the chain from stage to active substage to path. It uses SpawnedSnake, so a snake that
// is not there yet logs no error.
SnakeController* StageManager::Snake() const {
  Stage* s = stage_.Get();
  Substage* sub = s ? s->CurrentSubstage() : nullptr;
  SnakePath* path = sub ? sub->Path() : nullptr;
  return path ? path->SpawnedSnake() : nullptr;
}

bool StageManager::IsLastSubstage() const {
  Stage* s = stage_.Get();
  // With three substages, index 2 gives 3 == 3. If none of them is active the index is -1 and the
  // answer is false.
  return s && s->CurrentSubstageIndex() + 1 == static_cast<int>(s->Substages().size());
}

bool StageManager::StageUp() {
  const int last = LastLevelPlayed();
  // Last played 4 with current level 5 is a step up; 5 with 5 is not, and neither is a negative
  // last level.
  return last >= 0 && last < StagesProgression::CurrentStageLevel();
}

void StageManager::CreateStage(int stageLevel) {
  stageLevel_ = stageLevel;
  RunState::Current().SetLastLevelPlayed(stageLevel);
  engine::Ref<StagesProgression> campaign(GetStagesProgression());
  GameManager::SetAttempt(GameManager::Attempt() + 1);
  // A reloaded "Gameplay" scene after a win must not start frozen.
  GameManager::SetIsGameOver(false);
  StartTask([this, campaign, stageLevel] { return BuildAsync(campaign, stageLevel); });
  if (GameManager* gm = GameManager::Instance()) gm->ResetValues();
  CustomEventsAdapt::LevelStart();
}

engine::Task<void> StageManager::BuildAsync(engine::Ref<StagesProgression> campaign, int stageLevel) {
  // This pointer and the template are used only before the first co_await. Code added after the
  // wait should read campaign again.
  StagesProgression* progression = campaign.Get();
  StageTemplate* stageTemplate = progression ? progression->GetStage(stageLevel) : nullptr;
  if (!stageTemplate) {
    engine::Log::Error("StageManager: no stage template for level ", stageLevel,
                       progression ? " (the campaign has no stages)" : " (no StagesProgression)");
    co_return;
  }
  const Theme theme = progression->GetStageTheme(StagesProgression::GetLoopedStageLevel(stageLevel));

  // Done only once a template is found, so a failed lookup leaves the old stage standing.
  if (Stage* old = stage_.Get()) world().Destroy(&old->gameObject());
  SnakeController::ResetSnakeCurrentId();
  Stage* made = stageTemplate->Instantiate(&transform());
  stage_.Reset(made);
  if (!made) co_return;

  SnakePath* firstPath = made->CurrentSubstage() ? made->CurrentSubstage()->Path() : nullptr;
  const TypeSpline side = firstPath ? firstPath->SplineType() : TypeSpline::None;
  if (EnvironmentManager* environment = EnvironmentManager::Instance()) {
    EnvironmentChunks* chunks = co_await environment->GenerateEnvironmentAsync(side, theme);
    RunState::Current().environmentChunks_.Reset(chunks);
  }
  // Another CreateStage may have replaced the stage during the wait. This build then stops, so
  // that it does not spawn a second snake into the newer stage.
  if (stage_.Get() != made) co_return;
  // Raised before SpawnSnake, so listeners must not count on the new snake.
  OnStageCreated().Raise();
  if (!SpawnSnake()) co_return;
  StartStage();
}

void StageManager::StartStage() {
  GameManager::SetIsStarted(true);
  VrokAnaliticsSource::MissionStarted();
  PlayerTracking::SendEvent(TrackEventType::startLevel);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(AudioType::bgmGameplay);
}

bool StageManager::SpawnSnake() {
  // Cleared first, so that the previous snake's entrance does not count for this one, even if the
  // spawn fails.
  snakeEntranceDone_ = false;
  Stage* s = stage_.Get();
  Substage* sub = s ? s->CurrentSubstage() : nullptr;
  SnakePath* path = sub ? sub->Path() : nullptr;
  SnakeController* snake = path ? path->AddSnake(s->CurrentSnakeSO()) : nullptr;
  // A snake without a motor counts as a failed spawn, because SpawnSnakeAsync uses the motor
  // without testing it.
  if (!snake || !snake->Motor()) {
    engine::Log::Error("StageManager: no snake could be spawned on substage ", s ? s->CurrentSubstageIndex() + 1 : 0,
                       " of stage level ", stageLevel_, "; the stage does not go on");
    return false;
  }
  // The handler runs much later than this call, so it holds references and starts the check only
  // if the manager still exists.
  engine::Ref<StageManager> self(this);
  engine::Ref<SnakeController> dying(snake);
  snake->OnSnakeDied.Add([self, dying] {
    if (StageManager* manager = self.Get())
      manager->StartTask([manager, dying] { return manager->CompletionCheck(dying); });
  });
  StartTask([this] { return SpawnSnakeAsync(); });
  return true;
}

// Hurries the new snake from its spawn point to the entrance, then gives it back its own boost and
// announces the arrival.
engine::Task<void> StageManager::SpawnSnakeAsync() {
  engine::Ref<SnakeController> snakeRef(Snake());
  SnakeController* snake = snakeRef.Get();
  if (!snake) co_return;
  engine::Ref<SnakePath> pathRef(snake->GetSnakePath());
  SnakeMotor* motor = snake->Motor();
  // Read before SetBoostedSpeed, to be restored on arrival.
  const float remembered = motor->boostMultiplier;
  const float entrance = pathRef.Get() ? pathRef->EntranceDistance() : 0;
  // Half the distance still to cover: from 5 to an entrance at 25, the speed is 10.
  motor->SetBoostedSpeed((entrance - motor->Distance()) * 0.5f);
  // A destroyed snake counts as arrived, since the wait would otherwise have nothing left to end
  // it. The test after the wait tells the two cases apart.
  std::function<bool()> arrived = [snakeRef, entrance] {
    SnakeController* live = snakeRef.Get();
    return !live || live->Motor()->Distance() >= entrance;
  };
  co_await motor->BoostUntil(std::move(arrived));
  SnakeController* live = snakeRef.Get();
  if (!live) co_return;
  // Flag and boost are settled before the event, so listeners find the entrance finished.
  snakeEntranceDone_ = true;
  live->Motor()->boostMultiplier = remembered;
  OnSnakeEntranceCompleted().Raise();
}

engine::Task<void> StageManager::CompletionCheck(engine::Ref<SnakeController> snake) {
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopMusic();
    sound->PlaySFX(AudioType::sfxLevelComplete, SoundManager::kVolume);
  }
  // Earlier substages leave here, so the level, the attempt count and the save change only with
  // the last one.
  if (!IsLastSubstage()) {
    co_await NextSubstage();
    co_return;
  }
  SnakeController* live = snake.Get();
  if (live && live->head.Get()) CameraController::PlaySnakeDeath(live->head.Get());
  GameManager::SetIsPaused(true);
  GameManager::SetIsGameOver(true);
  // These still report the level just played: it is raised below.
  VrokAnaliticsSource::MissionCompleted();
  CustomEventsAdapt::LevelComplete();
  ParamEventsAdapt::LevelComplete();
  PlayerTracking::SendEvent(TrackEventType::showEndLevel);
  OnStageCompleted().Raise();
  // Listeners of OnStageCompleted still see the level just played, say 5, while those of
  // TempGameOver see 6.
  StagesProgression::SetCurrentStageLevel(StagesProgression::CurrentStageLevel() + 1);
  GameManager::TempGameOver().Raise();
  GameManager::SetAttempt(0);
  if (MonetizationData* monetization = ProgressService::GetProgress<MonetizationData>())
    monetization->stagesPlayed += 1;
  // Comes last so that the changes to progress made above are included.
  ProgressService::SaveAllProgress();
}

engine::Task<void> StageManager::NextSubstage() {
  engine::Ref<StageManager> self(this);
  OnSubstageCompleted().Raise();
  Stage* s = stage_.Get();
  if (!s) co_return;
  if (VisualSubstageTransition* t = transition.Get()) {
    co_await t->ChangePath(s);
  } else {
    // The next substage has to be active before SpawnSnake, which puts the snake on the current
    // one.
    s->SetCurrentSubstageIndex(s->CurrentSubstageIndex() + 1);
    if (EnvironmentManager* environment = EnvironmentManager::Instance()) environment->SetPathMaterial();
    SpawnSnake();
    GameManager::SetIsPaused(false);
    GameManager::SetIsStarted(true);
  }
  // The manager may be gone after the wait in ChangePath; the remaining steps are then skipped.
  if (!self.Get()) co_return;
  VrokAnaliticsSource::MissionStep();
  // The music stopped with the last snake; the next substage has it again.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(AudioType::bgmGameplay);
  OnSubstageStarted().Raise();
  PlayerTracking::SendEvent(TrackEventType::startLevel);
}

}  // namespace game

/*
 * Offers an air strike once the snake has crawled far enough, and carries it out as a timed task.
 * Stage events bind the current path and snake and switch the check on or off, and Update then
 * raises or lowers the offer frame by frame. LaunchAirAttack starts StrikeAsync, which counts the
 * strike, waits out the wind-up, then arms the damage volume, sweeps it and puts it back.
 * striking_ spans that task and keeps strikes from overlapping.
 */
#include "game/stage/hazards/AirStrikeBehaviour.hpp"

#include "engine/async/Lifetime.hpp"
#include "engine/async/TaskScheduler.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeMotor.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/hazards/AirStrikeDamageArea.hpp"
#include "game/toolkit/haptics/Haptics.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(AirStrikeBehaviour, engine::Behaviour);

bool AirStrikeBehaviour::LevelReached() const { return StagesProgression::CurrentStageLevel() >= level; }

void AirStrikeBehaviour::Start() { countAirStrike = 0; }

void AirStrikeBehaviour::OnEnable() {
  ListenWhileEnabled(StageManager::OnStageCreated(), &AirStrikeBehaviour::Initialise);
  ListenWhileEnabled(StageManager::OnSubstageStarted(), &AirStrikeBehaviour::Initialise);
  ListenWhileEnabled(StageManager::OnSubstageCompleted(), &AirStrikeBehaviour::DisableCheck);
}

// A missing link between manager and path leaves both refs null rather than pointing into the
// previous substage. The snake may not have spawned yet, so Update asks the path for it again.
void AirStrikeBehaviour::Initialise() {
  StageManager* stages = StageManager::Instance();
  Stage* stage = stages ? stages->stage() : nullptr;
  Substage* substage = stage ? stage->CurrentSubstage() : nullptr;
  snakePath.Reset(substage ? substage->Path() : nullptr);
  snake_.Reset(snakePath ? snakePath->SpawnedSnake() : nullptr);
  canCheck = true;
}

void AirStrikeBehaviour::Update() {
  if (!canCheck) return;
  // From the limit on the offer is no longer touched here, so StrikeAsync has to lower it itself:
  // with limitPerStage 1, the first strike makes the count 1 and later frames end on this line.
  if (StagesProgression::CurrentStageLevel() < level || countAirStrike >= limitPerStage) return;
  SnakePath* path = snakePath.Get();
  if (!path) return;
  if (!snake_) snake_.Reset(path->SpawnedSnake());
  SnakeController* snake = snake_.Get();
  SnakeMotor* motor = snake ? snake->Motor() : nullptr;
  if (!motor) return;
  // Two thresholds keep the offer from flickering as the distance wavers. With an enable distance
  // of 50 and an offset of 10 it rises at 50, holds down to 40 and drops below that.
  if (motor->Distance() >= path->AirStrikeEnableDistance && !offerEnabled_) offerEnabled_ = true;
  if (motor->Distance() < path->AirStrikeEnableDistance - path->AirStrikeDisableOffset && offerEnabled_)
    offerEnabled_ = false;
}

void AirStrikeBehaviour::LaunchAirAttack() {
  // A second strike would move the same volume twice and wipe the first one's hit list.
  if (striking_) {
    engine::Log::Warning("AirStrikeBehaviour: a strike is already under way; the new one is ignored");
    return;
  }
  StartTask([this] { return StrikeAsync(); });
}

engine::Task<void> AirStrikeBehaviour::StrikeAsync() {
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(*this);
  // Set before the first wait, so that a launch during the wind-up is already refused.
  striking_ = true;
  offerEnabled_ = false;
  countAirStrike += 1;
  engine::Ref<engine::GameObject> shown;
  if (effect) shown.Reset(world().Service<engine::TemplateRegistry>().Instantiate(effect, &transform()));

  co_await engine::Delay(kWindUpSeconds, engine::TimeKind::Scaled, token);
  if (engine::ImpulseSource* source = impulse.Get()) source->GenerateImpulse(impulseForce);
  Brightforge::Haptics::Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Defeat);

  AirStrikeDamageArea* area = damageArea.Get();
  if (area) {
    engine::Ref<AirStrikeDamageArea> areaRef(area);
    // Read before the tween moves the volume, as the next strike has to start from the same place.
    const engine::Vector3 home = area->transform().position();
    area->Initialise(damageMultiplier);
    engine::Tween sweep = engine::DOMove(area->transform(), engine::Vector3(0, 0, 1), kSweepSeconds);
    co_await sweep.WaitForCompletion();
    // The volume may have gone during the sweep, so it is looked up again. Damage goes off before
    // the jump home, so that contacts made by the jump hurt nothing.
    if (AirStrikeDamageArea* a = areaRef.Get()) {
      a->CanDamage = false;
      a->transform().SetPosition(home);
    }
  }
  // The strike pauses nothing, so it leaves the pause flag as it is: a death or a level-up that
  // paused the run during the sweep stays paused.
  striking_ = false;
  if (engine::GameObject* g = shown.Get()) world().Destroy(g, 2);
}

}  // namespace game

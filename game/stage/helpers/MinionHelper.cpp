/*
 * Runs a helper from its entrance to its closing pose. Start works out the damage, decides whether
 * the helper acts at all and then sends it to jump in. Update turns the parent towards the target
 * and, once the entrance and the jump are over and the run allows it, ticks the timer that leads
 * to Shoot, Recoil and FireProjectile. These paths share the flags isMoving_, rotateLocked_ and
 * animationPose_; StartPose sets all three and animationPose_ is not cleared again, so the pose is
 * final.
 */
#include "game/stage/helpers/MinionHelper.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/core/RunState.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/helpers/MinionProjectile.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"
#include "game/toolkit/helpers/Timing.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(MinionHelper, engine::Behaviour);

namespace {

constexpr float kTurnTime = 0.1f;
// Share of the remaining turn the parent makes in each frame. With a still target about half the
// angle is left after 35 frames (0.98 to the power 35 is about 0.49).
constexpr float kParentTurnShare = 0.02f;
constexpr float kJumpTime = 1.3f;
constexpr float kEntranceJumpHeight = 8;
constexpr float kPoseJumpHeight = 1;
constexpr float kPoseTurnTime = 1;
constexpr float kMaxEntranceDelay = 0.4f;
// Far below the stage; a helper that does not act stays here.
const engine::Vector3 kParked{0, -15, 0};

// Points that practically coincide have no useful direction, so an exact zero vector is passed on
// instead of a tiny one made of rounding.
engine::Quaternion LookFromTo(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 d = to - from;
  return engine::LookRotation(glm::length(d) < 0.00001f ? engine::Vector3(0) : d);
}

engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& node, const engine::Vector3& fallback) {
  engine::GameObject* g = node.Get();
  return g ? g->transform().position() : fallback;
}

}  // namespace

// A missing stage manager also counts as a reason not to shoot.
bool MinionHelper::StopShooting() {
  StageManager* stages = StageManager::Instance();
  return GameManager::IsPaused() || GameManager::IsGameOver() || GameManager::IsEvolving() || !stages ||
         !stages->SnakeEntranceDone();
}

WinStreakConfig* MinionHelper::Config() const { return WinStreakConfig::Instance(); }

// Only stores the values. Start reads `force` once, so this has to be called before it.
void MinionHelper::Setup(engine::GameObject* spawnTarget, engine::GameObject* targetPosePoint, bool force) {
  spawnTargetPoint.Reset(spawnTarget);
  poseTargetPoint.Reset(targetPosePoint);
  forceActivation = force;
}

Segment* MinionHelper::GetTargetSegment() {
  StageManager* stages = StageManager::Instance();
  SnakeController* snake = stages ? stages->Snake() : nullptr;
  if (!snake) return nullptr;
  const std::vector<Segment*>& parts = snake->Segments();
  return parts.size() > 1 ? parts[1] : nullptr;
}

engine::Vector3 MinionHelper::GetTargetPosition() {
  Segment* target = GetTargetSegment();
  return target ? target->transform().position() : engine::Vector3(0);
}

void MinionHelper::OnEnable() {
  ListenWhileEnabled(GameManager::OnLevelUp(), &MinionHelper::AddLevelUpModifier);
  // PlayerHealth::OnDied: the run is lost.
  ListenWhileEnabled(RunState::Current().onPlayerDied, &MinionHelper::StartAnimationLose);
  ListenWhileEnabled(StageManager::OnStageCompleted(), &MinionHelper::StartAnimationWin);
}

void MinionHelper::OnDisable() {
  // Routines end with the object's deactivation.
  turning_ = false;
}

// Creates the value with a base of 0 on first need; later calls keep the existing one together
// with its modifiers.
void MinionHelper::EnsureDamage() {
  if (!damage_) damage_ = std::make_unique<Brightforge::ModValue>(0.0f);
}

void MinionHelper::Start() {
  animator_.Reset(gameObject().GetComponentInChildren<engine::Animator>());
  projectilePool.Init();

  const GunsService::Selector* gun = GunsService::EquippedGun();
  const float gunMultiplier = gun ? GunsService::GetGunDamageMultiplier(*gun) : 1.0f;
  // With the default base of 10 and percentage of 1, an upgrade multiplier of 1.2 and a gun
  // multiplier of 1.5 give 1 * (1.2 * (1.5 * 10)) = 18. Without an equipped gun its factor is 1.
  damageFinal_ =
      initialPercentage * (UpgradesService::GetMultiplier(UpgradeType::Damage, 1) * (gunMultiplier * damageBase));
  // A level-up heard before this step keeps its modifier; the base is the damage computed now.
  EnsureDamage();
  damage_->UpdateBaseValue(damageFinal_);
  if (!shootRateValue_)
    shootRateValue_ = std::make_unique<Brightforge::ModValue>([this] { return shootRate; }, nullptr);

  if (engine::Animator* anim = animator_.Get()) {
    const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    // A random starting point keeps helpers with the same animation from moving in step.
    if (!state.name.empty()) anim->Play(state.name, engine::Random::Range(0.0f, 1.0f));
  }
  transform().SetPosition(kParked);

  WinStreakConfig* config = Config();
  if (type == HelperType::Rob)
    acts_ = config && config->HelperFreeActive();
  else
    acts_ = config && config->DecreaseHiredHelper();
  // Without a config only a forced helper acts. The force is applied after the config was asked,
  // so the calls above are made for forced helpers too.
  acts_ = acts_ || forceActivation;
  if (!acts_) return;

  transform().SetPosition({type == HelperType::Rob ? -1.0f : 1.0f, 15.55f, -9.0f});
  // Set before the delay, so Update holds fire during the wait as well as during the jump.
  isMoving_ = true;
  Timing::Delay(this, engine::Random::Range(0.0f, kMaxEntranceDelay), [this] { JumpIn(); });
}

engine::Tween MinionHelper::JumpTo(const engine::Ref<engine::GameObject>& point, float height) {
  // A point that turns with the spawner is reached in the spawner's space, so the helper lands on
  // it even though the spawner turns during the jump.
  engine::GameObject* node = point.Get();
  engine::Transform* parent = transform().parent();
  if (node && parent && node->transform().parent() == parent)
    return engine::DOLocalJump(transform(), node->transform().localPosition(), height, 1, kJumpTime);
  // With no point to reach, the helper jumps on the spot; the tween still completes, so the
  // callers' landing steps run.
  return engine::DOJump(transform(), PositionOf(point, transform().position()), height, 1, kJumpTime);
}

void MinionHelper::JumpIn() {
  if (animationPose_) return;  // the stage ended before the jump
  JumpTo(spawnTargetPoint, kEntranceJumpHeight).SetEase(engine::Ease::InOutSine).OnComplete([this] {
    isMoving_ = false;
    RotateLookAtTarget();
  });
}

void MinionHelper::Update() {
  if (animationPose_ || !acts_) return;

  if (!entranceEnd_) {
    engine::Animator* anim = animator_.Get();
    if (!anim) {
      entranceEnd_ = true;  // nothing to wait for
    } else {
      const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
      // Once the entrance has played through, the flag stays set and later animation states no
      // longer matter.
      if (state.IsName(kStateEntrance) && state.normalizedTime >= 1) entranceEnd_ = true;
    }
  }

  const engine::Vector3 target = GetTargetPosition();
  // Comes before the shooting checks, so the parent keeps turning while shots are held back.
  if (engine::Transform* parent = transform().parent()) {
    const engine::Quaternion look = LookFromTo(parent->position(), target);
    parent->SetRotation(glm::slerp(parent->rotation(), look, kParentTurnShare));
  }

  if (!entranceEnd_ || StopShooting() || isMoving_) return;
  const float rate = shootRateValue_ ? shootRateValue_->TotalValue() : shootRate;
  // Also keeps zero out of the divisions by the rate below.
  if (rate <= 0) return;
  if (!shootTimer_) {
    shootTimer_ = std::make_unique<Brightforge::Timer>(1 / rate, true);
    shootTimer_->SetProgress(1);  // the first tick fires
  }
  // The timer ticks only in frames that passed the checks above, so time spent paused or levelling
  // up does not count towards the next shot.
  if (!shootTimer_->Tick(engine::Time::deltaTime())) return;
  // Refreshed only when the timer fires: if the rate goes from 1 to 2, the running interval keeps
  // its 1 s and the next one lasts 0.5 s.
  shootTimer_->duration = 1 / rate;
  Shoot();
  OnShoot.Raise();
}

// Gives up without a shot when the target is missing, dead or an edge part, or is out of the
// camera's view. In Update the interval is spent all the same.
void MinionHelper::Shoot() {
  Segment* target = GetTargetSegment();
  if (!target || target->IsDead() || target->IsEdge()) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 at = target->transform().position();
  const engine::Vector3 view = camera->WorldToViewportPoint(at);
  // Viewport coordinates run from 0 to 1 on screen. The z test rejects points behind the camera,
  // whose x and y could still fall in that range.
  if (!(view.x > 0 && view.x < 1 && view.y > 0 && view.y < 1 && view.z > 0)) return;
  if (engine::Animator* anim = animator_.Get()) anim->SetTrigger(kTriggerShoot);
  const float rate = shootRateValue_ ? shootRateValue_->TotalValue() : shootRate;
  // Shoot is public and can be called without Update's check of the rate, and Recoil divides by
  // it.
  if (rate > 0) Recoil(rate);
  EnsureDamage();
  FireProjectile(PositionOf(shootPoint, transform().position()), damage_->TotalValue());
}

void MinionHelper::Recoil(float rate) {
  // The previous kick ends at rest first, so kicks never add up into a drift.
  const int serial = ++recoilSerial_;
  // Completing the old tween can run its callback. The serial was raised first, so that callback
  // sees an outdated number and returns instead of unlocking the rotation during the new kick.
  punchRotation_.Kill(true);
  punchScale_.Kill(true);
  rotateLocked_ = true;
  const engine::Vector3 punch = PositionOf(spawnTargetPoint, transform().position()) + 10.0f * engine::Right();
  // Lasts three shot intervals, 3 s at a rate of 1. Under steady fire the next shot replaces it
  // before it ends, so rotateLocked_ is cleared only when a kick runs out undisturbed.
  punchRotation_ = engine::DOPunchRotation(transform(), punch, 3 / rate, 3, 5).OnComplete([this, serial] {
    if (serial != recoilSerial_) return;
    rotateLocked_ = false;
    RotateLookAtTarget();
  });
  punchScale_ = engine::DOPunchScale(transform(), engine::Vector3(0.1f), 1 / rate, 5, 2);
}

void MinionHelper::FireProjectile(const engine::Vector3& position, float shotDamage) {
  MinionProjectile* shot = projectilePool.Get(position, LookFromTo(transform().position(), GetTargetPosition()));
  if (!shot) return;
  shot->Setup(this, MinionProjectile::ShotDamage(shotDamage), speed);
}

// One turn at a time. The end rotation is taken once at the start, so the turn does not follow a
// target that moves meanwhile.
void MinionHelper::RotateLookAtTarget() {
  if (turning_ || animationPose_) return;
  turning_ = true;
  turn_ = StartRoutine(TurnTowards(LookFromTo(transform().position(), GetTargetPosition())));
}

// `end` is taken by value because the routine outlives the call, and a reference to the caller's
// temporary would dangle after the first wait.
engine::Routine MinionHelper::TurnTowards(engine::Quaternion end) {
  const engine::Quaternion start = transform().rotation();
  if (rotateLocked_) co_await engine::NextFrame();
  float elapsed = 0;
  while (elapsed < kTurnTime) {
    if (rotateLocked_) co_await engine::NextFrame();
    transform().SetRotation(glm::slerp(start, end, elapsed / kTurnTime));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The last step of the loop stops short of the full turn, so the end is set exactly. turning_ is
  // cleared only on reaching this point; whoever stops the routine early must clear it, as
  // StartPose and OnDisable do, or no later turn would start.
  transform().SetRotation(end);
  turning_ = false;
}

void MinionHelper::AddLevelUpModifier() {
  if (engine::Animator* anim = animator_.Get()) anim->SetTrigger(kTriggerLevelUp);
  EnsureDamage();
  // Each level up adds one more modifier and leaves the base alone, so Start can still set the
  // base afterwards.
  damage_->AddModifier(Brightforge::ModValue::MOD_MULTIPLIER, levalUpPercentage);
}

void MinionHelper::StartAnimationLose() { StartPose(kTriggerLose, false); }

void MinionHelper::StartAnimationWin() { StartPose(kTriggerWin, true); }

// The trigger fires on landing in both cases. A win turns the helper after the 1.3 s jump; a loss
// turns it during the jump, so the 1 s turn is over 0.3 s before it lands.
void MinionHelper::StartPose(const char* trigger, bool turnAfterLanding) {
  // A parked helper never came on stage, and a pose is taken once.
  if (!acts_ || animationPose_) return;
  isMoving_ = true;
  rotateLocked_ = true;
  animationPose_ = true;
  // Raised before the kills, so a finishing kick cannot clear the rotateLocked_ set above.
  ++recoilSerial_;
  punchRotation_.Kill(true);
  punchScale_.Kill(true);
  engine::DOKill(transform());  // an unfinished jump in
  if (turn_) StopRoutine(turn_);
  turning_ = false;

  const engine::Quaternion back = engine::LookRotation(-engine::Forward());
  // The callback runs after this call has returned, so it holds its own copy of the name.
  const std::string name = trigger;
  JumpTo(poseTargetPoint, kPoseJumpHeight)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([this, name, turnAfterLanding, back] {
        if (engine::Animator* anim = animator_.Get()) anim->SetTrigger(name);
        if (turnAfterLanding) engine::DORotateQuaternion(transform(), back, kPoseTurnTime);
      });
  if (!turnAfterLanding) engine::DORotateQuaternion(transform(), back, kPoseTurnTime);
}

}  // namespace game

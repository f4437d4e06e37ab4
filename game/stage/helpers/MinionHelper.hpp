#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/tween/Tween.hpp"
#include "game/toolkit/pool/QueuePool.hpp"
#include "game/toolkit/types/ModValue.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class MinionProjectile;
class Segment;
class WinStreakConfig;

// A helper character beside the gunner: it jumps in after the snake's entrance, turns towards the
// foremost body segment and fires straight shots at it on its own timer; at the end of the stage
// it jumps to a pose spot and plays a win or lose animation.
class MinionHelper : public engine::Behaviour {
 public:
  enum class HelperType { Rob = 0, Ot = 1 };

  static constexpr const char* kTriggerShoot = "Shoot";
  static constexpr const char* kTriggerLevelUp = "Level Up";
  static constexpr const char* kTriggerWin = "Win";
  static constexpr const char* kTriggerLose = "Lose";
  static constexpr const char* kStateEntrance = "Entrance";

  // ---- set on the template -------------------------------------------------------------------
  QueuePool<MinionProjectile> projectilePool;
  HelperType type = HelperType::Rob;
  float damageBase = 10;
  float initialPercentage = 1;
  float levalUpPercentage = 0.1f;
  float speed = 20;
  float shootRate = 1;
  engine::Ref<engine::GameObject> shootPoint;
  bool followingTarget = false;
  COILFIRE_FIELDS(MinionHelper, projectilePool, type, damageBase, initialPercentage, levalUpPercentage, speed,
                  shootRate, followingTarget)

  // ---- given by the spawner ------------------------------------------------------------------
  bool forceActivation = false;
  engine::Ref<engine::GameObject> spawnTargetPoint;
  engine::Ref<engine::GameObject> poseTargetPoint;

  // Raised after each shot attempt.
  engine::Event<> OnShoot;

  // Made at the start step: damage and shots per second with their modifiers.
  Brightforge::ModValue* Damage() { return damage_.get(); }
  Brightforge::ModValue* ShootRate() { return shootRateValue_.get(); }
  float DamageFinal() const { return damageFinal_; }
  bool FollowingTarget() const { return followingTarget; }
  bool IsMoving() const { return isMoving_; }
  bool RotateLocked() const { return rotateLocked_; }
  bool EntranceEnd() const { return entranceEnd_; }
  bool AnimationPose() const { return animationPose_; }
  // Whether it fights in this stage (decided at its start step); a parked helper never shows.
  bool Acts() const { return acts_; }
  engine::Animator* animator() const { return animator_.Get(); }
  const Brightforge::Timer* ShootTimer() const { return shootTimer_.get(); }

  // The run does not let it shoot: paused, won, levelling up, or the snake is still entering.
  static bool StopShooting();
  WinStreakConfig* Config() const;

  void Setup(engine::GameObject* spawnTarget, engine::GameObject* targetPosePoint, bool force);

  // The foremost body part of the current snake (its second entry; the first is the head), or
  // nothing when the snake has no such entry.
  static Segment* GetTargetSegment();
  // Its world position; the world origin when there is none.
  static engine::Vector3 GetTargetPosition();

  void Shoot();
  void FireProjectile(const engine::Vector3& position, float damage);
  void RotateLookAtTarget();
  void AddLevelUpModifier();
  void StartAnimationLose();
  void StartAnimationWin();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void JumpIn();
  engine::Tween JumpTo(const engine::Ref<engine::GameObject>& point, float height);
  void Recoil(float rate);
  void StartPose(const char* trigger, bool turnAfterLanding);
  engine::Routine TurnTowards(engine::Quaternion end);
  void EnsureDamage();

  std::unique_ptr<Brightforge::ModValue> damage_;
  std::unique_ptr<Brightforge::ModValue> shootRateValue_;
  std::unique_ptr<Brightforge::Timer> shootTimer_;
  float damageFinal_ = 0;
  bool isMoving_ = false;
  bool rotateLocked_ = false;
  bool entranceEnd_ = false;
  bool animationPose_ = false;
  bool acts_ = false;
  bool turning_ = false;
  int recoilSerial_ = 0;
  engine::RoutineHandle turn_;
  engine::Tween punchRotation_;
  engine::Tween punchScale_;
  engine::Ref<engine::Animator> animator_;
};

COILFIRE_ENUM_NAMES(MinionHelper::HelperType, Rob, Ot)

}  // namespace game

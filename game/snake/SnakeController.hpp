#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/snake/SnakeMotor.hpp"

namespace game {

class Segment;
class SnakePath;
class SnakeSounds;
class SegmentInvulnerableSO;

// The live snake of one substage: owns its parts' order and its motor; moves it each frame,
// closes the gaps dead segments leave, attacks the gunner at the path's end and culls parts out
// of view.
class SnakeController : public engine::Behaviour {
 public:
  float reviveReturnSpeed = 5;
  int returnSpeed = 5;
  // The invulnerability clock shared with every invulnerable segment.
  engine::AssetRef<SegmentInvulnerableSO> invulnerableSO;
  COILFIRE_FIELDS(SnakeController, reviveReturnSpeed, returnSpeed, invulnerableSO)
  engine::Ref<SnakeSounds> sound;
  engine::Ref<Segment> head;
  engine::Ref<Segment> tail;
  std::function<void()> EmmitBarrierParticle;
  // One of the motor's elements (which it keeps alive); cleared the frame it leaves the motor.
  MovablePathElement* CurrentReturningSegment = nullptr;
  bool uiEnabled = true;
  engine::Event<> OnSnakeDied;

  // The number the next part receives (snakeCurrentId); the stage manager resets it for each stage.
  static int SnakeCurrentId();
  static void ResetSnakeCurrentId();

  void Setup(Segment* head, Segment* tail, std::unique_ptr<SnakeMotor> motor, std::vector<Segment*> allSegments,
             SnakePath* path);
  void EnableUI(bool enable);
  // Drops a part that is being destroyed from the snake's list.
  void ForgetSegment(const Segment* segment);

  const std::vector<Segment*>& Segments() const { return segments_; }
  std::vector<Segment*> OnlyBodySegments() const;
  Segment* GetNextSegment(const Segment* s) const;
  Segment* GetPreviousSegment(const Segment* s) const;
  static Segment* GetSegmentAt(const std::vector<Segment*>& list, int index);
  bool CheckLastSegment() const { return segments_.size() == 3; }
  bool CheckAllSegments() const;
  bool HasGap() const { return CurrentReturningSegment != nullptr; }

  SnakeMotor* Motor() const { return motor_.get(); }
  // For what waits across frames: empty once the snake is gone.
  std::weak_ptr<SnakeMotor> WeakMotor() const { return motor_; }
  SnakePath* GetSnakePath() const { return path_.Get(); }
  SnakeSounds* Sounds() const { return sound.Get(); }
  bool IsDead() const { return isDead_; }
  bool IsStopped() const { return isStopped_; }
  float DistanceFromPlayer() const;
  void SetDistanceFromPlayer(float v);

  engine::Task<void> ReturnRevive();
  void SetStop(bool stop);
  void SnakeBlocked(bool blocked);
  void AttackPlayer();
  void KillSnake();
  void ChangeShaderVersion(bool lightweight);
  void RandomizeSegmentsType();
  void EmmitBarrierParticlesOnAttack();

  // The current snake's live body segments in the camera's view; looked up at most every 0.2 s,
  // and without the ones destroyed since.
  static const std::vector<Segment*>& GetVisibleSegments();
  // The snake the shared questions are about: the stage's current snake, else the newest one.
  static SnakeController* Current();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SnakeDied();
  void ReturnSegmentWithGap();
  void EffectJoinSegment(MovablePathElement* element);
  engine::Routine CullingPass();
  void SetPartVisible(Segment& part, bool visible);

  std::vector<Segment*> segments_;
  std::vector<Segment*> scratch_;
  std::shared_ptr<SnakeMotor> motor_;
  engine::Ref<SnakePath> path_;
  bool isDead_ = false;
  bool isStopped_ = false;
  bool isCullingActive_ = false;

  static constexpr float kUpdateIntervalVisible = 0.2f;
};

}  // namespace game

/*
 * Runs a snake from its set-up to its death or its attack. Once Setup has stored the parts and the
 * motor, each Update that is not held back drops dead parts and checks whether the snake is
 * beaten; then it either closes a gap or moves the motor on, attacks near the path's end and
 * starts a culling pass. SetStop halts all this, and both death and attack go through it. The part
 * numbering, the newest snake and the list of visible segments belong to the world and are shared
 * by its snakes.
 */
#include "game/snake/SnakeController.hpp"

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.hpp"
#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/input/Input.hpp"
#include "game/core/CameraController.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeAnimations.hpp"
#include "game/snake/SnakeAudio.hpp"
#include "game/snake/SnakeSounds.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/snake/kinds/SegmentInvulnerableSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

namespace {

// What the snakes of one world share: the numbering of their parts, the newest snake and the
// looked-up view of the current one.
struct SnakesOfTheWorld {
  explicit SnakesOfTheWorld(engine::World& /*world*/) {}
  int nextSegmentId = 0;
  engine::Ref<SnakeController> newest;
  // Kept between refreshes as references that can go empty, whereas visibleLive holds plain
  // pointers and is refilled at each call.
  std::vector<engine::Ref<Segment>> visible;
  std::vector<Segment*> visibleLive;
  float lastVisibleUpdate = 0;
};

SnakesOfTheWorld& Snakes() { return engine::World::Current().Service<SnakesOfTheWorld>(); }

}  // namespace

int SnakeController::SnakeCurrentId() { return Snakes().nextSegmentId; }
void SnakeController::ResetSnakeCurrentId() { Snakes().nextSegmentId = 0; }

namespace {
// A missing part or a part without an animator is passed over, so callers need not check.
void AnimBool(Segment* s, const char* name, bool v) {
  if (engine::Animator* a = s ? s->Anim() : nullptr) a->SetBool(name, v);
}
void AnimTrigger(Segment* s, const char* name) {
  if (engine::Animator* a = s ? s->Anim() : nullptr) a->SetTrigger(name);
}
}  // namespace

void SnakeController::Awake() {
  Snakes().newest.Reset(this);
  Listen(GameManager::OnPauseChange(), &SnakeController::SetStop);
  Listen(GameManager::SnakeBlocked(), &SnakeController::SnakeBlocked);
}

void SnakeController::Start() {
  if (SegmentInvulnerableSO* clock = invulnerableSO.Get()) clock->Initialize();
}

void SnakeController::OnDisable() {}

// Takes over the motor, but only points to the segments. The list must run from head to tail,
// since the numbering and the neighbour lookups go by index.
void SnakeController::Setup(Segment* headPart, Segment* tailPart, std::unique_ptr<SnakeMotor> motor,
                            std::vector<Segment*> allSegments, SnakePath* path) {
  head.Reset(headPart);
  tail.Reset(tailPart);
  motor_ = std::move(motor);
  segments_ = std::move(allSegments);
  path_.Reset(path);
  const std::size_t n = segments_.size();
  for (std::size_t i = 0; i < n; ++i) {
    int& id = Snakes().nextSegmentId;
    segments_[i]->Setup(id, this);
    // The edges do not use up a number. Starting from 0, a head, two bodies and a tail get 0, 0, 1
    // and 2, and the next snake goes on from 2.
    if (i != 0 && i != n - 1) id += 1;
  }
  // A separate loop, so that each part is set up and numbered before the first gradient is
  // configured.
  for (Segment* s : segments_) s->ConfigGradient();
}

// Removes the pointer from the list and leaves the segment itself alone; an unknown segment
// changes nothing.
void SnakeController::ForgetSegment(const Segment* segment) { std::erase(segments_, segment); }

void SnakeController::EnableUI(bool enable) {
  uiEnabled = enable;
  for (Segment* s : segments_) s->EnableUI(enable);
}

std::vector<Segment*> SnakeController::OnlyBodySegments() const {
  std::vector<Segment*> out;
  for (Segment* s : segments_)
    if (!s->IsEdge()) out.push_back(s);
  return out;
}

Segment* SnakeController::GetSegmentAt(const std::vector<Segment*>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

// Next means towards the head, one index lower. The head and an unknown segment both give null.
Segment* SnakeController::GetNextSegment(const Segment* s) const {
  auto it = std::find(segments_.begin(), segments_.end(), s);
  if (it == segments_.end()) return nullptr;
  return GetSegmentAt(segments_, static_cast<int>(it - segments_.begin()) - 1);
}

// Previous means towards the tail, one index higher; the tail has none.
Segment* SnakeController::GetPreviousSegment(const Segment* s) const {
  auto it = std::find(segments_.begin(), segments_.end(), s);
  if (it == segments_.end()) return nullptr;
  return GetSegmentAt(segments_, static_cast<int>(it - segments_.begin()) + 1);
}

// True while no segment reports itself as the last one dead, and so also true for an empty list.
bool SnakeController::CheckAllSegments() const {
  return std::none_of(segments_.begin(), segments_.end(), [](Segment* s) { return s->IsLastSegmentDead(); });
}

// The rest of the path ahead of the motor: a length of 40 and a distance of 30 give 10.
// SetDistanceFromPlayer is the inverse.
float SnakeController::DistanceFromPlayer() const {
  if (!motor_ || !motor_->Path()) return 0;
  return motor_->Path()->pathLength() - motor_->Distance();
}

void SnakeController::SetDistanceFromPlayer(float v) {
  if (motor_ && motor_->Path()) motor_->SetDistance(motor_->Path()->pathLength() - v);
}

void SnakeController::Update() {
  if (GameManager::IsPaused() || GameManager::IsEvolving() || !head || !tail || isDead_ || isStopped_ || !motor_)
    return;

  // The clock comes after the check above, so it stands still while the game is paused or the
  // snake is stopped.
  if (SegmentInvulnerableSO* clock = invulnerableSO.Get()) clock->UpdateTimer(engine::Time::deltaTime());

  // Dead parts leave the list here, except one that reports itself as the last dead: it has to
  // stay for the check below, which ends the snake.
  scratch_.clear();
  for (Segment* s : segments_)
    if (s->IsDead() && !s->IsLastSegmentDead()) scratch_.push_back(s);
  if (!scratch_.empty())
    std::erase_if(segments_,
                  [this](Segment* s) { return std::find(scratch_.begin(), scratch_.end(), s) != scratch_.end(); });

  const bool anyLastDead = !CheckAllSegments();
  // A list with only edges left, or nothing at all, also ends the snake.
  const bool noBody = std::none_of(segments_.begin(), segments_.end(), [](Segment* s) { return !s->IsEdge(); });
  if (anyLastDead || noBody) {
    SnakeDied();
    return;
  }

  // While a gap is being closed, the normal advance, the attack and the culling are skipped.
  if (CurrentReturningSegment) {
    ReturnSegmentWithGap();
    return;
  }

  const DotsPath* path = motor_->Path();
  const float pathLength = path ? path->pathLength() : 0;
  StageManager* sm = StageManager::Instance();
  if (Stage* stage = sm ? sm->stage() : nullptr)
    if (Stage::SpeedCurve curve = stage->GetSpeedCurveMuiltiplier()) {
      SnakePath* sp = path_.Get();
      const float e = sp ? sp->EntranceDistance() : 0;
      const float d = motor_->Distance();
      // The curve applies from the entrance on, and the second condition keeps the divisor above
      // zero. With an entrance at 10, a length of 50 and a distance of 30, the curve is asked for
      // 0.5. Starting from speedInitial keeps the multiplier from building up frame by frame.
      if (d >= e && pathLength > e)
        motor_->speed = motor_->speedInitial * curve(std::clamp((d - e) / (pathLength - e), 0.0f, 1.0f));
    }

  bool rewind = false;
#ifdef COILFIRE_DEVELOPMENT_BUILD
  // Debug keys, read only where something feeds input (a window).
  if (const engine::InputSystem* input = world().FindService<engine::InputSystem>()) {
    if (input->GetKey(engine::KeyCode::LeftShift)) motor_->speed = motor_->speedInitial * 15;
    rewind = input->GetKey(engine::KeyCode::LeftControl);
  }
#endif
  if (rewind)
    motor_->Rewind(motor_->speed);
  else
    motor_->Advance(motor_->speed);

  // The attack comes half a unit before the path's end.
  if (motor_->Distance() >= pathLength - 0.5f) AttackPlayer();

  // The limit of 0.35 lies above the builder's spacing of 0.25. A segment set in
  // CurrentReturningSegment makes the next Update close the gap instead of advancing.
  motor_->EvaluateGap(0.35f, CurrentReturningSegment);

  // One pass runs over several frames, and the flag keeps a second from starting beside it.
  if (!isCullingActive_ && !isDead_) StartRoutine(CullingPass());
}

void SnakeController::SnakeDied() {
  if (isDead_) return;
  // Set before anything else, so that a repeated call returns at once and a later SetStop(false)
  // does not bring the crawl sound back.
  isDead_ = true;
  SetStop(true);
  AnimTrigger(head.Get(), "Death");
  AnimTrigger(tail.Get(), "Death");
  // The head and the tail die with the body: whatever looks at the snake from now on (the win's
  // close-up of the head, the run's report) finds no part alive.
  for (Segment* edge : {head.Get(), tail.Get()}) {
    if (!edge) continue;
    edge->isDead = true;
    if (auto* a = edge->gameObject().GetComponentInChildren<SnakeAnimations>()) a->DeathAnimation(false);
  }
  for (Segment* s : segments_) {
    if (s->IsEdge()) continue;
    s->DisableHealth();
    for (const auto& sub : s->SubSegments())
      if (SubSegment* ss = sub.Get())
        if (SnakeAnimations* a = ss->snakeAnimations()) a->DeathAnimation(false);
  }
  SnakeAudio::PlaySFX(SnakeSfx::sfxSnakeDeath, SnakeAudio::kVolume);
  PlayerTracking::SendEvent(TrackEventType::killSnake, 0);
  // Raised last, when the edges are already marked dead and the body's health is disabled.
  OnSnakeDied.Raise();
}

void SnakeController::ReturnSegmentWithGap() {
  if (isDead_ || !CurrentReturningSegment) return;
  motor_->RewindAllFromSegment(CurrentReturningSegment, static_cast<float>(returnSpeed));
  // A false result means the gap is closed. The effect still needs the element, so the pointer is
  // cleared after it; the next Update then advances again.
  if (!motor_->EvaluateGap(CurrentReturningSegment, 0.25f)) {
    EffectJoinSegment(CurrentReturningSegment);
    CurrentReturningSegment = nullptr;
  }
}

void SnakeController::EffectJoinSegment(MovablePathElement* element) {
  const int index = motor_->IndexOf(element);
  // The foremost element has nothing ahead to join, and a negative index is treated as not found.
  if (index <= 0) return;
  engine::GameObject* target = element->transform();
  if (!target) return;
  if (GameManager* gm = GameManager::Instance()) gm->EffectSegmentJoin(&target->transform());
}

void SnakeController::SetStop(bool stop) {
  if (stop) {
    if (SnakeSounds* s = sound.Get()) s->Stop();
  } else if (isStopped_ && !isDead_) {
    // Leaving the stop restarts the crawl, when sound is allowed.
    if (SnakeSounds* s = sound.Get()) s->PlayMovementSound();
  }
  AnimBool(head.Get(), "IsMoving", !stop);
  AnimBool(tail.Get(), "IsMoving", !stop);
  // Stored last, because the sound branch above needs the old value to tell a real restart from a
  // repeated call.
  isStopped_ = stop;
}

void SnakeController::SnakeBlocked(bool /*blocked*/) {}

// Runs the snake backwards, one step per pass, until it is at or behind the rewind distance. The
// boost flag stays on for the whole way and is cleared on arrival.
engine::Task<void> SnakeController::ReturnRevive() {
  engine::Ref<SnakeController> self(this);
  SnakePath* sp = path_.Get();
  const float r = sp ? sp->RewindDistance() : 0;
  for (;;) {
    // Looked up again after each wait, since the snake may be destroyed in between.
    SnakeController* c = self.Get();
    if (!c || !c->motor_) co_return;
    if (c->motor_->Distance() <= r) {
      c->motor_->isBoosting = false;
      co_return;
    }
    c->motor_->isBoosting = true;
    c->motor_->Rewind(c->reviveReturnSpeed);
    co_await engine::Yield();
  }
}

void SnakeController::AttackPlayer() {
  GameManager::TempGameOver().Raise();
  AnimTrigger(head.Get(), "Attack");
  AnimTrigger(tail.Get(), "Attack");
  // Besides halting the movement, this keeps the next Update from attacking again.
  SetStop(true);
  // With or without bat waves the gunner takes the killing hit, so the revive or loss screen follows.
  if (PlayerHealth* health = engine::FindObjectOfType<PlayerHealth>()) {
    health->TakeDamage(-std::numeric_limits<float>::max(), false, true);  // its death is tracked there
  } else {
    // Without a PlayerHealth to take the hit, this branch pauses the game and sends the event
    // itself.
    GameManager::SetIsPaused(true);
    PlayerTracking::SendEvent(TrackEventType::playerDies, 0);
  }
  GameManager::SetFailReason("snake");
  CustomEventsAdapt::ActionSnakeReachedPlayer();
}

void SnakeController::KillSnake() {
  // Works on a copy, so the loop stays valid if a kill takes a part out of segments_.
  const std::vector<Segment*> parts = segments_;
  for (Segment* s : parts) s->KillCheat();
}

void SnakeController::ChangeShaderVersion(bool lightweight) {
  for (Segment* s : segments_) s->ChangeShaderVersion(lightweight);
}

void SnakeController::RandomizeSegmentsType() {
  for (Segment* s : segments_) s->RandomizeSegmentsType();
}

void SnakeController::EmmitBarrierParticlesOnAttack() {
  if (EmmitBarrierParticle) EmmitBarrierParticle();
}

// The stage manager's snake comes first; the newest one awake is the fallback and may be gone,
// which gives null.
SnakeController* SnakeController::Current() {
  if (StageManager* sm = StageManager::Instance())
    if (SnakeController* s = sm->Snake()) return s;
  return Snakes().newest.Get();
}

// The result is a shared vector that the next call refills, so callers must not hold on to it or
// its pointers.
const std::vector<Segment*>& SnakeController::GetVisibleSegments() {
  SnakesOfTheWorld& snakes = Snakes();
  const float now = engine::Time::time();
  // The second condition refreshes the list when the clock has gone back behind the last update,
  // which would otherwise hold up the refresh until time caught up.
  if (now - snakes.lastVisibleUpdate > kUpdateIntervalVisible || now < snakes.lastVisibleUpdate) {
    snakes.visible.clear();
    if (SnakeController* snake = Current())
      for (Segment* s : snake->segments_)
        if (!s->IsDead() && !s->IsEdge() && CameraController::IsObjectInView(s->transform().position(), 0))
          snakes.visible.emplace_back(s);
    snakes.lastVisibleUpdate = now;
  }
  // A stage swap within the interval destroys segments that were looked up.
  snakes.visibleLive.clear();
  for (const engine::Ref<Segment>& s : snakes.visible)
    if (Segment* live = s.Get()) snakes.visibleLive.push_back(live);
  return snakes.visibleLive;
}

// SnakeBuilder places sub-segments under the snake's root, not under their part, so hiding the
// part would not hide them.
void SnakeController::SetPartVisible(Segment& part, bool visible) {
  part.gameObject().SetActive(visible);
  for (const auto& sub : part.SubSegments())
    if (SubSegment* s = sub.Get()) s->gameObject().SetActive(visible);
}

engine::Routine SnakeController::CullingPass() {
  isCullingActive_ = true;
  for (int i = static_cast<int>(segments_.size()) - 1; i >= 0; --i) {
    // The list can shrink during the waits, so an index from the start of the pass may lie beyond
    // its end by now.
    if (i >= static_cast<int>(segments_.size())) continue;
    Segment* part = segments_[static_cast<std::size_t>(i)];
    if (!part || part->IsDead()) continue;
    const bool visible = CameraController::IsObjectInView(part->transform().position(), 0.3f);
    if (visible != part->gameObject().activeSelf()) SetPartVisible(*part, visible);
    // Spreads the work over frames: with twelve parts the pass waits after indices 10, 5 and 0.
    if (i % 5 == 0) co_await engine::WaitFrames(1);
  }
  isCullingActive_ = false;
}

COILFIRE_REGISTER_CLASS(SnakeController, engine::Behaviour);

}  // namespace game

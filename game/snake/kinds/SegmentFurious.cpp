/*
 * Runs a cycle of ready, boosting and cooling down, started by a change of health. The segment's
 * timers decide when each phase ends, while a task on the snake raises the motor's multiplier and
 * puts it back. The two meet in `isBoosting`: once it is cleared, the task's condition holds and
 * the motor's boost ends.
 */
#include "game/snake/kinds/SegmentFurious.hpp"

#include <functional>

#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSounds.hpp"
#include "game/snake/kinds/KindEffects.hpp"

namespace game {

void SegmentFurious::Start() {
  Segment::Start();
  kinds::ForEachAnimation(*this, [](SnakeAnimations& a) { a.FuriousOnAnimation(); });
}

void SegmentFurious::Update() {
  const float dt = engine::Time::deltaTime();
  if (isBoosting && boostTimer_ && boostTimer_->Tick(dt)) {
    isCoolingDown = true;
    isBoosting = false;  // the motor's boost ends on its next check
    boostTimer_.reset();
    cooldownTimer_.emplace(coolDownDuration);
  }
  // Tested after the boost block, so a cooldown begun above already counts this frame's time.
  if (isCoolingDown && cooldownTimer_ && cooldownTimer_->Tick(dt)) {
    isCoolingDown = false;
    cooldownTimer_.reset();
    kinds::ForEachAnimation(*this, [](SnakeAnimations& a) { a.FuriousOnAnimation(); });
  }
}

// Clearing the flag also ends the motor's boost. No cooldown is started, but one already running
// keeps its timer.
void SegmentFurious::OnDisable() {
  Segment::OnDisable();
  boostTimer_.reset();
  isBoosting = false;
}

// The health change comes first and always applies; the checks after it only decide whether a
// boost begins.
void SegmentFurious::ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) {
  Segment::ModifyHealth(amount, typeFeedback, typeDamage, nullptr);
  if (isCoolingDown || isBoosting) return;
  SnakeController* snake = GetSnakeController();
  if (snake && snake->CurrentReturningSegment) return;
  if (GameManager::IsEvolving()) return;
  BeginBoost();
}

void SegmentFurious::BeginBoost() {
  SnakeController* snake = GetSnakeController();
  // The sound takes milliseconds: 1.6 s becomes 1600.
  if (SnakeSounds* sounds = snake ? snake->Sounds() : nullptr)
    sounds->EffectFurious(static_cast<int>(boostDuration * 1000));
  if (GameManager* gm = GameManager::Instance()) gm->EffectSegmentFurious(boostDuration);
  isBoosting = true;
  boostTimer_.emplace(boostDuration);
  SnakeMotor* motor = snake ? snake->Motor() : nullptr;
  // Without a motor the flag and timer are already set, so the segment still goes through its
  // boost and cooldown, just without the surge.
  if (!motor) return;
  const float previous = motor->boostMultiplier;
  motor->boostMultiplier = boostMultiplier;
  // The boost is the snake's motor's: a segment gone ends it, and the snake still gets its speed back.
  snake->StartTask([segment = engine::Ref<SegmentFurious>(this), owner = engine::Ref<SnakeController>(snake),
                    previous] { return RunMotorBoost(segment, owner, previous); });
}

engine::Task<void> SegmentFurious::RunMotorBoost(engine::Ref<SegmentFurious> self, engine::Ref<SnakeController> snake,
                                                 float previousMultiplier) {
  // Only a weak pointer is kept across the wait, and the strong one ends with the block below, so
  // this coroutine's own variables don't keep a discarded motor alive.
  const std::weak_ptr<SnakeMotor> held = snake.Get() ? snake->WeakMotor() : std::weak_ptr<SnakeMotor>();
  engine::Task<void> boost;
  {
    const std::shared_ptr<SnakeMotor> motor = held.lock();
    if (!motor) co_return;
    // Ends the boost when the segment is gone, its flag was cleared by Update or OnDisable, or it
    // has died.
    std::function<bool()> over = [self] {
      SegmentFurious* s = self.Get();
      return !s || !s->isBoosting || s->isDead;
    };
    boost = motor->BoostUntil(std::move(over));
  }
  co_await std::move(boost);
  // The snake may have been given another motor meanwhile.
  const std::shared_ptr<SnakeMotor> motor = held.lock();
  if (!motor) co_return;
  motor->boostMultiplier = previousMultiplier;
  if (SegmentFurious* s = self.Get()) kinds::ForEachAnimation(*s, [](SnakeAnimations& a) { a.FuriousOffAnimation(); });
}

COILFIRE_REGISTER_CLASS(SegmentFurious, Segment);

}  // namespace game

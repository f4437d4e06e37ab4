#pragma once

namespace Brightforge {

// A countdown its owner ticks with elapsed seconds; attack rates, cooldowns and offers run on it.
class Timer {
 public:
  // A bare duration makes a restarting timer.
  Timer(float duration = 0, bool reset = true) : duration(duration), reset(reset) {}

  float Elapsed() const { return elapsed_; }
  void SetElapsed(float value) { elapsed_ = Clamp(value); }
  float Remaining() const { return duration - elapsed_; }
  void SetRemaining(float value) { SetElapsed(duration - value); }
  // A timer of no length counts as done: 1, never NaN.
  float Progress() const { return duration > 0 ? elapsed_ / duration : 1.0f; }
  void SetProgress(float value) { SetElapsed(duration * value); }
  float TotalProgress() const { return duration > 0 ? totalElapsed_ / duration : 1.0f; }
  void SetTotalProgress(float value);
  float TotalElapsed() const { return totalElapsed_; }
  bool IsDone() const { return elapsed_ >= duration; }
  bool IsPaused() const { return paused_; }

  void Pause() { paused_ = true; }
  void Continue() { paused_ = false; }
  void Reset();
  // True when the timer reaches its end in this tick (and on every tick after it, unless it
  // restarts). The overshoot of a restarting timer is dropped.
  bool Tick(float deltaTime);

  float duration;
  bool reset;

 private:
  float Clamp(float value) const;

  float elapsed_ = 0;
  bool paused_ = false;
  float totalElapsed_ = 0;
};

}  // namespace Brightforge

/*
 * Advances elapsed time towards a duration, holding the current run within it while the total
 * keeps counting across restarts.
 */
#include "game/toolkit/types/Timer.hpp"

#include <algorithm>
#include <cmath>

namespace Brightforge {

float Timer::Clamp(float value) const { return std::max(0.0f, std::min(value, duration)); }

void Timer::SetTotalProgress(float value) {
  totalElapsed_ = duration * value;
  // With duration 4, a value of 2.5 gives a total of 10 and leaves 2 elapsed in the current run.
  SetElapsed(duration > 0 ? std::fmod(totalElapsed_, duration) : 0.0f);
}

void Timer::Reset() {
  paused_ = false;
  totalElapsed_ = 0;
  elapsed_ = 0;
}

bool Timer::Tick(float deltaTime) {
  if (paused_) return false;
  elapsed_ = Clamp(elapsed_ + deltaTime);
  totalElapsed_ += deltaTime;
  if (elapsed_ >= duration) {
    if (reset) elapsed_ = 0;
    return true;
  }
  return false;
}

}  // namespace Brightforge

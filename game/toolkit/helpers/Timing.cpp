/*
 * Runs an action after a delay in seconds or frames by starting a coroutine on the given component
 * or on the shared dispatcher. Both coroutines take their arguments by value, so the action lives
 * in the coroutine frame until it runs. An empty action is skipped on each path instead of being
 * called.
 */
#include "game/toolkit/helpers/Timing.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

std::map<float, Timing::TimedWait>& Timing::waitCache() {
  static std::map<float, TimedWait> cache;
  return cache;
}

// Entries are never erased and std::map nodes do not move, so the returned reference stays valid
// as later delays are added.
const Timing::TimedWait& Timing::WaitForSecondsCached(float time) {
  auto& cache = waitCache();
  auto it = cache.find(time);
  if (it == cache.end()) it = cache.emplace(time, TimedWait{time}).first;
  return it->second;
}

engine::Routine Timing::DelayRoutine(float delay, std::function<void()> action) {
  const TimedWait& wait = WaitForSecondsCached(delay);
  co_await engine::WaitForSeconds(wait.seconds);
  if (action) action();
}

engine::Routine Timing::DelayFramesRoutine(int frames, std::function<void()> action) {
  while (frames > 0) {
    --frames;
    co_await engine::NextFrame();
  }
  if (action) action();
}

void Timing::Delay(engine::Behaviour* component, float seconds, std::function<void()> action) {
  // This test comes before the null check, so a null component still gets its action for a zero
  // delay but loses it for a positive one.
  if (seconds <= 0) {
    if (action) action();
    return;
  }
  if (!component) return;
  component->StartRoutine(DelayRoutine(seconds, std::move(action)));
}

void Timing::DelayFrames(engine::Behaviour* component, int frames, std::function<void()> action) {
  if (frames > 0) {
    if (component) component->StartRoutine(DelayFramesRoutine(frames, std::move(action)));
    return;
  }
  if (action) action();
}

void Timing::Delay(float seconds, std::function<void()> action) {
  DelayDispatcher::Create()->StartRoutine(DelayRoutine(seconds, std::move(action)));
}

void Timing::DelayFrames(int frames, std::function<void()> action) {
  DelayDispatcher::Create()->StartRoutine(DelayFramesRoutine(frames, std::move(action)));
}

}  // namespace game

/*
 * Shifts all of a snake's path elements by a common step and finds the places where neighbours
 * have drifted apart. The list is sorted once, in the constructor, and the rest relies on that
 * order: the front element's distance stands for the whole snake, and a gap check compares an
 * element only with the one behind it.
 */
#include "game/snake/SnakeMotor.hpp"

#include <algorithm>

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/Log.hpp"

namespace game {

// Nulls go first because the comparison dereferences both sides; the stable sort keeps the given
// order for elements at equal distances.
SnakeMotor::SnakeMotor(std::vector<std::shared_ptr<MovablePathElement>> elements) : movables(std::move(elements)) {
  std::erase(movables, nullptr);
  std::stable_sort(movables.begin(), movables.end(),
                   [](const auto& a, const auto& b) { return a->DistanceInPath() > b->DistanceInPath(); });
}

const DotsPath* SnakeMotor::Path() const { return movables.empty() ? nullptr : movables.front()->Path(); }

float SnakeMotor::Distance() const { return movables.empty() ? 0.0f : movables.front()->DistanceInPath(); }

void SnakeMotor::SetDistance(float v) {
  if (movables.empty()) return;
  // Read before the loop, since the first pass moves the front element. With elements at 10 and 8,
  // a new distance of 15 gives 15 and 13.
  const float head = movables.front()->DistanceInPath();
  for (const auto& m : movables) m->SetDistanceInPath(v - head + m->DistanceInPath());
}

float SnakeMotor::Progress() const {
  const DotsPath* p = Path();
  return p && p->pathLength() > 0 ? Distance() / p->pathLength() : 0.0f;
}

void SnakeMotor::SetBoostedSpeed(float v) {
  if (speed == 0) {
    engine::Log::Warning("SnakeMotor: a boosted speed needs a speed above 0; the multiplier stays ", boostMultiplier);
    return;
  }
  // Kept as a ratio, so a later change of speed scales the boosted speed too: v = 10 at speed 2
  // stores 5.
  boostMultiplier = v / speed;
}

void SnakeMotor::Advance(float s) {
  if (isBoosting) s *= boostMultiplier;
  const std::size_t n = movables.size();
  // The double bound leaves out elements appended during the loop and stops in time if the list
  // shrinks.
  for (std::size_t i = 0; i < n && i < movables.size(); ++i) movables[i]->Advance(s);
}

void SnakeMotor::Rewind(float s) {
  if (isBoosting) s *= boostMultiplier;
  const std::size_t n = movables.size();
  for (std::size_t i = 0; i < n && i < movables.size(); ++i) movables[i]->Rewind(s);
}

int SnakeMotor::IndexOf(const MovablePathElement* e) const {
  const auto it = std::find_if(movables.begin(), movables.end(), [e](const auto& m) { return m.get() == e; });
  return it == movables.end() ? -1 : static_cast<int>(it - movables.begin());
}

// The given segment is pulled back too, while those behind it stay put, which narrows the gap
// after it. An element not in the list changes nothing.
void SnakeMotor::RewindAllFromSegment(const MovablePathElement* segment, std::optional<float> s) {
  const int index = IndexOf(segment);
  if (index < 0) return;
  const float by = s.value_or(speed);
  for (int i = 0; i <= index; ++i) movables[static_cast<std::size_t>(i)]->Rewind(by);
}

bool SnakeMotor::EvaluateGap(float maxMargin, MovablePathElement*& lastSegment) const {
  lastSegment = nullptr;
  // Writing i + 1 < size keeps an empty list from wrapping the unsigned count. For distances 10,
  // 9, 6 and a margin of 1.5, the first pair passes and the second, 3 apart, reports the element
  // at 9.
  for (std::size_t i = 0; i + 1 < movables.size(); ++i) {
    if (movables[i]->DistanceInPath() - movables[i + 1]->DistanceInPath() > maxMargin) {
      lastSegment = movables[i].get();
      return true;
    }
  }
  return false;
}

bool SnakeMotor::EvaluateGap(const MovablePathElement* target, float maxMargin) const {
  const int i = IndexOf(target);
  // The last element has nothing behind it, so it can't have a gap.
  if (i < 0 || i + 1 >= static_cast<int>(movables.size())) return false;
  const MovablePathElement* next = movables[static_cast<std::size_t>(i + 1)].get();
  return next != target && target->DistanceInPath() - next->DistanceInPath() > maxMargin;
}

engine::Task<void> SnakeMotor::BoostUntil(std::function<bool()> condition) {
  // The coroutine holds its own share of the flag, because the motor may be destroyed while it
  // waits. After each wait the flag must be read before any member or the condition.
  const std::shared_ptr<bool> alive = alive_;
  isBoosting = true;
  for (;;) {
    if (!*alive) co_return;
    if (!isBoosting || (condition && condition())) {
      isBoosting = false;
      co_return;
    }
    co_await engine::Yield();
  }
}

void SnakeMotor::Remove(std::span<const MovablePathElement* const> elements) {
  if (elements.empty()) return;
  std::erase_if(movables, [elements](const auto& m) {
    return std::find(elements.begin(), elements.end(), m.get()) != elements.end();
  });
}

}  // namespace game

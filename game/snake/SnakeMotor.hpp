#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/snake/path/PathElement.hpp"

namespace game {

// Moves every path element of one snake (head first, tail last) by the same amount, so the
// snake keeps its shape while each element follows the path; finds and closes gaps that dead
// segments leave, and runs timed boosts. The motor shares the elements with the snake's parts, so
// none it moves is ever gone.
class SnakeMotor {
 public:
  explicit SnakeMotor(std::vector<std::shared_ptr<MovablePathElement>> elements);
  ~SnakeMotor() { *alive_ = false; }
  SnakeMotor(const SnakeMotor&) = delete;
  SnakeMotor& operator=(const SnakeMotor&) = delete;

  // Sorted once by distance, largest first; dying parts remove their own elements.
  std::vector<std::shared_ptr<MovablePathElement>> movables;
  float boostMultiplier = 5;
  bool isBoosting = false;
  float speed = 0;
  float speedInitial = 0;

  const DotsPath* Path() const;
  float Distance() const;
  void SetDistance(float v);
  float Progress() const;
  float BoostedSpeed() const { return speed * boostMultiplier; }
  void SetBoostedSpeed(float v);

  void Advance() { Advance(speed); }
  void Advance(float speed);
  void Rewind() { Rewind(speed); }
  void Rewind(float speed);
  // Pulls the elements from the head down to `segment` back, without the boost.
  void RewindAllFromSegment(const MovablePathElement* segment, std::optional<float> speed = std::nullopt);

  // The first pair of neighbours more than maxMargin apart, from the head: the one in front.
  bool EvaluateGap(float maxMargin, MovablePathElement*& lastSegment) const;
  bool EvaluateGap(const MovablePathElement* target, float maxMargin) const;

  // Boosts until the condition holds (checked at once, then every frame) or someone clears
  // isBoosting.
  engine::Task<void> BoostUntil(std::function<bool()> condition);

  // Removes elements (a dying part's and its scales'), in one pass; the order of the rest is kept.
  void Remove(std::span<const MovablePathElement* const> elements);
  int IndexOf(const MovablePathElement* element) const;

 private:
  // A boost outliving its snake ends without touching it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game

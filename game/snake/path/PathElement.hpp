#pragma once

#include <memory>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "game/snake/path/DotsPath.hpp"

namespace game {

// Binds one scene object to a place on a DotsPath and poses the object whenever the place
// changes. Only the horizontal position and the rotation follow the path: the object keeps its
// own height. The element shares its path, so the path lasts as long as anything rides on it.
class PathElement {
 public:
  PathElement(std::shared_ptr<const DotsPath> path, engine::GameObject* target);
  virtual ~PathElement() = default;

  engine::GameObject* transform() const { return target_.Get(); }
  const DotsPath* Path() const { return path_.get(); }
  void SetPath(std::shared_ptr<const DotsPath> path) { path_ = std::move(path); }

  float PercInPath() const { return percInPath_; }
  void SetPercInPath(float value);
  float DistanceInPath() const { return distanceInPath_; }
  void SetDistanceInPath(float value);

  float Length() const { return length_; }
  void SetLength(float length) { length_ = length; }
  float StartDistance() const { return distanceInPath_ - length_ * 0.5f; }
  float EndDistance() const { return distanceInPath_ + length_ * 0.5f; }

  const engine::Vector3& cachedPosition() const { return cachedPosition_; }
  const engine::Quaternion& cachedRotation() const { return cachedRotation_; }

 private:
  engine::Ref<engine::GameObject> target_;
  std::shared_ptr<const DotsPath> path_;
  float percInPath_ = 0;
  float distanceInPath_ = 0;
  float lastPercInPath_ = -1;
  int cursor_ = 0;  // where on the path the last pose was found
  engine::Vector3 cachedPosition_{0, 0, 0};
  engine::Quaternion cachedRotation_{1, 0, 0, 0};
  float length_ = 0;
};

// A path element with a speed that moves its place forwards or backwards by speed × the
// frame's scaled time.
class MovablePathElement : public PathElement {
 public:
  using PathElement::PathElement;

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0 ? -speed : speed; }

  void Advance(std::optional<float> speed = std::nullopt);
  void Rewind(std::optional<float> speed = std::nullopt);

 private:
  // Straight towards the dot in the horizontal plane at Speed; the object keeps its height.
  void MoveTowardsDot(const engine::GameObject& dot);

  float speed_ = 0;
};

}  // namespace game

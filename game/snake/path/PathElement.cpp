/*
 * Keeps an object's place on a path as a fraction and a distance that change together in
 * SetPercInPath. SetDistanceInPath, Advance and Rewind all end there, while MoveTowardsDot moves
 * the object directly and leaves both values alone. A place before the start or past the end is
 * allowed and is posed on the path's straight extension.
 */
#include "game/snake/path/PathElement.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"

namespace game {

PathElement::PathElement(std::shared_ptr<const DotsPath> path, engine::GameObject* target)
    : target_(target), path_(std::move(path)) {}

void PathElement::SetPercInPath(float value) {
  if (DotsPath::Approximately(value, lastPercInPath_) || !path_) return;
  percInPath_ = value;
  path_->EvaluatePoseBeyondPath(value, cursor_, cachedPosition_, cachedRotation_);
  if (engine::GameObject* g = target_.Get()) {
    engine::Transform& t = g->transform();
    // The object keeps its own height; the path gives only x and z.
    cachedPosition_.y = t.position().y;
    t.SetPositionAndRotation(cachedPosition_, cachedRotation_);
  }
  distanceInPath_ = value * path_->pathLength();
  lastPercInPath_ = value;
}

void PathElement::SetDistanceInPath(float value) {
  if (!path_ || !(path_->pathLength() > 0)) return;
  SetPercInPath(value / path_->pathLength());
}

void MovablePathElement::Advance(std::optional<float> speed) {
  SetDistanceInPath(DistanceInPath() + speed.value_or(Speed()) * engine::Time::deltaTime());
}

void MovablePathElement::Rewind(std::optional<float> speed) {
  SetDistanceInPath(DistanceInPath() - speed.value_or(Speed()) * engine::Time::deltaTime());
}

void MovablePathElement::MoveTowardsDot(const engine::GameObject& dot) {
  engine::GameObject* g = transform();
  if (!g) return;
  const engine::Vector3 from = g->transform().position();
  const engine::Vector3 to(dot.transform().position().x, from.y, dot.transform().position().z);
  const engine::Vector3 gap = to - from;
  const float distance = glm::length(gap);
  if (distance < 1e-5f) return;
  // The cap prevents overshoot: with 0.3 left and a step of 0.5, the object moves 0.3.
  const float step = std::min(distance, Speed() * engine::Time::deltaTime());
  g->transform().SetPosition(from + gap / distance * step);
}

}  // namespace game

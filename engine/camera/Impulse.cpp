/*
 * Turns fired impulses into one offset for a listener. Sources hand them to the world's
 * ImpulseManager, which stores each with its start time, and every query computes the sum afresh
 * from age and distance, so nothing has to be stepped between frames.
 */
#include "engine/camera/Impulse.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

void ImpulseManager::Add(const Vector3& position, const Vector3& velocity, const ImpulseDefinition& definition) {
  // This also keeps the clamp of attack valid, as its upper bound must not be below 0.
  if (definition.duration <= 0) return;
  impulses_.push_back({world_->time().time, velocity, position, definition});
}

Vector3 ImpulseManager::DisplacementAt(const Vector3& listener) {
  const double now = world_->time().time;
  std::erase_if(impulses_, [now](const Impulse& i) { return now - i.start >= i.definition.duration; });
  Vector3 sum{0, 0, 0};
  for (const Impulse& i : impulses_) {
    const ImpulseDefinition& d = i.definition;
    const auto age = static_cast<float>(now - i.start);
    if (age < 0) continue;
    float envelope;
    // An attack of 0 skips the rising branch, so age is not divided by zero.
    const float attack = std::clamp(d.attack, 0.0f, d.duration);
    if (age < attack) {
      envelope = age / attack;
    } else {
      // With attack 0.03 and duration 0.4, an age of 0.215 leaves rest = 0.185 / 0.37 = 0.5 and an
      // envelope of 0.25.
      const float rest = (d.duration - age) / std::max(1e-6f, d.duration - attack);
      envelope = rest * rest;  // eases out to stillness
    }
    float reach = 1;
    // Strength falls in a straight line with distance: with radius 10, a listener 4 away gets 0.6.
    if (d.radius > 0) reach = std::max(0.0f, 1 - glm::length(listener - i.position) / d.radius);
    const float phase = 2 * std::numbers::pi_v<float> * d.frequency * age;
    // Mostly along the impulse's axis, with a smaller sideways wobble so it reads as a shake.
    const Vector3 axis = i.velocity;
    Vector3 side = glm::cross(axis, Up());
    // A vertical axis has no cross product with up, so right is used instead. A zero velocity
    // leaves side at zero, and the check below avoids normalising it.
    if (glm::length(side) < 1e-6f) side = glm::cross(axis, Right());
    side = glm::length(side) > 0 ? glm::normalize(side) * glm::length(axis) : side;
    const Vector3 wave = axis * std::sin(phase) + side * (0.35f * std::sin(phase * 1.7f + 1.3f));
    sum += wave * (d.amplitudeGain * envelope * reach);
  }
  return sum;
}

void ImpulseSource::GenerateImpulse(const Vector3& velocity) { GenerateImpulseAt(transform().position(), velocity); }

void ImpulseSource::GenerateImpulseAt(const Vector3& position, const Vector3& velocity) {
  world().Service<ImpulseManager>().Add(position, velocity, definition);
}

Vector3 ImpulseListener::Displacement() const {
  auto* manager = world().FindService<ImpulseManager>();
  if (!manager) return {0, 0, 0};
  return manager->DisplacementAt(transform().position()) * gain;
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

class World;

// The shape of a shake: it rises over attack seconds, then dies away to nothing at duration.
struct ImpulseDefinition {
  float amplitudeGain = 1;
  float frequency = 12;  // oscillations per second
  float attack = 0.03f;
  float duration = 0.4f;  // seconds from start to stillness
  float radius = 0;       // listeners farther than this feel nothing; 0 reaches everywhere
  COILFIRE_FIELDS(ImpulseDefinition, amplitudeGain, frequency, attack, duration, radius)
};

// The world's live impulses. A listener asks for the sum of their displacements at its place.
class ImpulseManager {
 public:
  explicit ImpulseManager(World& world) : world_(&world) {}

  struct Impulse {
    double start = 0;
    Vector3 velocity{0, 0, 0};
    Vector3 position{0, 0, 0};
    ImpulseDefinition definition;
  };

  void Add(const Vector3& position, const Vector3& velocity, const ImpulseDefinition& definition);
  // Displacement now at a listener's position; finished impulses are dropped.
  Vector3 DisplacementAt(const Vector3& listener);
  int activeCount() const { return static_cast<int>(impulses_.size()); }
  void Clear() { impulses_.clear(); }

 private:
  World* world_;
  std::vector<Impulse> impulses_;
};

// Fires camera shakes. The velocity's direction is the shake's axis and its length the strength.
class ImpulseSource : public Behaviour {
 public:
  ImpulseDefinition definition;
  Vector3 defaultVelocity{0, -1, 0};
  COILFIRE_FIELDS(ImpulseSource, definition, defaultVelocity)

  void GenerateImpulse() { GenerateImpulse(defaultVelocity); }
  // defaultVelocity scaled by force.
  void GenerateImpulse(float force) { GenerateImpulse(defaultVelocity * force); }
  void GenerateImpulse(const Vector3& velocity);
  void GenerateImpulseAt(const Vector3& position, const Vector3& velocity);
  bool WantsUpdate() const override { return false; }
};

// Put next to a CameraBrain: the brain adds this shake to its output each frame.
class ImpulseListener : public Behaviour {
 public:
  float gain = 1;
  COILFIRE_FIELDS(ImpulseListener, gain)
  Vector3 Displacement() const;
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine

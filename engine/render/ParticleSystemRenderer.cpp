/*
 * Builds world bounds directly from the particles, as WorldPosition already covers both simulation
 * spaces; without particles it is a zero-size box at the object.
 */
#include "engine/render/ParticleSystemRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace engine {

Bounds ParticleSystemRenderer::bounds() const {
  const ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->particles().empty()) return Bounds(transform().position(), Vector3(0));
  bool first = true;
  Bounds b;
  for (const Particle& p : ps->particles()) {
    const Vector3 at = ps->WorldPosition(p);
    const Bounds one(at, Vector3(p.size));
    // The first box replaces the default one, which must not widen the result.
    if (first) {
      b = one;
      first = false;
    } else {
      b.Encapsulate(one);
    }
  }
  return b;
}

}  // namespace engine

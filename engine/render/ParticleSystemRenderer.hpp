#pragma once

#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

enum class ParticleRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3, Mesh = 4 };
COILFIRE_ENUM_NAMES(ParticleRenderMode, Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh)

// Draws the particles of the ParticleSystem on its object.
class ParticleSystemRenderer : public Renderer {
 public:
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  MeshPtr mesh;           // for ParticleRenderMode::Mesh
  float lengthScale = 2;  // stretched particles
  COILFIRE_FIELDS_DERIVED(ParticleSystemRenderer, Renderer, renderMode, lengthScale)

  // Around the live particles, in world space.
  Bounds bounds() const override;
};

}  // namespace engine

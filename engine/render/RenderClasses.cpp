// The looks' components by class name, so template overrides can set their fields.
#include "engine/data/ClassRegistry.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ParticleSystemRenderer.hpp"
#include "engine/render/SplineContainer.hpp"
#include "engine/render/SplineExtrude.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/render/WorldText.hpp"

namespace engine {

// The second argument names the parent: Renderer is entered as abstract, and the six drawing
// classes below it all hang from it.
COILFIRE_REGISTER_ABSTRACT(Renderer, Behaviour);
COILFIRE_REGISTER_CLASS(MeshRenderer, Renderer);
COILFIRE_REGISTER_CLASS(SkinnedMeshRenderer, Renderer);
COILFIRE_REGISTER_CLASS(ParticleSystemRenderer, Renderer);
COILFIRE_REGISTER_CLASS(TrailRenderer, Renderer);
COILFIRE_REGISTER_CLASS(LineRenderer, Renderer);
COILFIRE_REGISTER_CLASS(WorldText, Renderer);
// These four are entered directly under Component. MeshFilter and ParticleSystem hold what
// MeshRenderer and ParticleSystemRenderer look up on their own object; neither is a renderer
// itself.
COILFIRE_REGISTER_CLASS(MeshFilter, Component);
COILFIRE_REGISTER_CLASS(ParticleSystem, Component);
COILFIRE_REGISTER_CLASS(SplineContainer, Component);
COILFIRE_REGISTER_CLASS(SplineExtrude, Component);

}  // namespace engine

/*
 * Clears its scales on start, then each frame gives every live scale the shared speed before
 * stepping it.
 */
#include "game/snake/path/SnakeBehaviour.hpp"

#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/snake/path/DotsPath.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(SnakeBehaviour, engine::Behaviour);

void SnakeBehaviour::Start() {
  for (const auto& scale : scales)
    if (engine::GameObject* g = scale ? scale->transform() : nullptr) world().Destroy(g);
  scales.clear();
  // Sampled and dropped: nothing rides on it.
  if (const engine::SplineContainer* spline = world().FindObjectOfType<engine::SplineContainer>())
    DotsPath sampled(*spline, pathGap);
}

void SnakeBehaviour::Update() {
  for (const auto& scale : scales) {
    // An empty slot in the list is skipped.
    if (!scale) continue;
    // Speed is set anew each frame, so changes to speed or goForward take effect at the next step.
    scale->SetSpeed(speed);
    if (goForward)
      scale->Advance();
    else
      scale->Rewind();
  }
}

}  // namespace game

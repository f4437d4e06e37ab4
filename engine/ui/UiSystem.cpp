#include "engine/ui/UiSystem.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Layout.hpp"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) {
  world.OnPhase(FramePhase::EndOfFrame, [this] { LayoutAll(); });
}

void UiSystem::LayoutAll() {
  for (Canvas* c : world_.FindObjectsOfType<Canvas>())
    if (c->isRootCanvas())
      if (auto* r = c->gameObject().GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}

}  // namespace engine

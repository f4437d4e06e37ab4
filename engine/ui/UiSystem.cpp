#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScreenStack.hpp"

namespace engine {
namespace {

// The rectangle of the root canvas whose pass reaches `c`: the topmost canvas above it, when that
// canvas is live and has a rectangle.
RectTransform* RootCanvasRect(Component& c) {
  GameObject* top = nullptr;
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) top = &t->gameObject();
  if (!top) return nullptr;
  Canvas* canvas = top->GetComponent<Canvas>();
  if (!canvas->isActiveAndEnabled() || canvas->IsPendingDestroy()) return nullptr;
  return top->GetComponent<RectTransform>();
}

template <class T>
void CollectRoots(World& world, std::vector<RectTransform*>& roots) {
  for (T* c : world.LiveComponents<T>())
    if (RectTransform* r = RootCanvasRect(*c))
      if (std::find(roots.begin(), roots.end(), r) == roots.end()) roots.push_back(r);
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  world.OnPhase(FramePhase::EndOfFrame, [this] { LayoutAll(); });
  // Wherever there is UI, Escape (and a window's back gesture) goes to the open panels.
  world.Service<ScreenStack>();
}

void UiSystem::LayoutAll() {
  std::vector<RectTransform*> roots;
  CollectRoots<LayoutGroup>(world_, roots);
  CollectRoots<ContentSizeFitter>(world_, roots);
  for (RectTransform* r : roots) LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}

}  // namespace engine

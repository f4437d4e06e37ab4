/*
 * Moves UI rectangles between canvases, computes scroll offsets, and reads or writes object
 * positions, all without keeping state. The two helpers that take pointers give up early on null.
 * The position pair takes references instead and prefers the object's rectangle, falling back to
 * its plain transform.
 */
#include "game/toolkit/ui/RectTransformHelper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Brightforge::Helpers {

void RectTransformHelper::SetParentCanvas(engine::RectTransform* rect, engine::Canvas* canvas,
                                          bool worldPositionStays) {
  if (!rect || !canvas) return;
  // UI rectangles live in screen pixels, so a camera canvas keeps the same screen point as an
  // overlay one.
  const engine::Vector2 screen = rect->screenPosition();
  // Reparenting changes what the rectangle's placement is measured against, so the screen point
  // has to be read before this call.
  rect->transform().SetParent(&canvas->transform(), false);
  if (worldPositionStays) rect->SetScreenPosition(screen);
}

engine::Vector2 RectTransformHelper::GetPositionFromScrollRectChild(engine::ScrollRect* scrollRect,
                                                                    engine::RectTransform* child) {
  if (!scrollRect || !child) return {0, 0};
  // The pivots read below depend on layout, so it has to be brought up to date first.
  scrollRect->world().Service<engine::UiSystem>().LayoutAll();
  const engine::RectTransform* viewport = scrollRect->viewport.Get();
  if (!viewport) viewport = scrollRect->GetComponent<engine::RectTransform>();
  const engine::Vector2 viewportLocal = viewport ? viewport->PivotInParent() : engine::Vector2(0, 0);
  // With the viewport pivot at (0, 100) and the child's at (20, -300), the sum is (20, -200) and
  // the result (-20, 200).
  return -(viewportLocal + child->PivotInParent());
}

engine::Vector3 RectTransformHelper::WorldPosition(const engine::GameObject& object) {
  if (const auto* rect = object.GetComponent<engine::RectTransform>()) return rect->position();
  return object.transform().position();
}

void RectTransformHelper::SetWorldPosition(engine::GameObject& object, const engine::Vector3& position) {
  if (auto* rect = object.GetComponent<engine::RectTransform>())
    rect->SetPosition(position);
  else
    object.transform().SetPosition(position);
}

}  // namespace Brightforge::Helpers

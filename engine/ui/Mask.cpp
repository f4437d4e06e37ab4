/*
 * Turns an object's live masks into clip polygons in screen space and tells whether the object's
 * own graphic is drawn. RegionsOf appends to the caller's list, adding nothing, one region or two:
 * a plain rectangle for RectMask2D and the sprite's outline for Mask.
 */
#include "engine/ui/Mask.hpp"

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

void Mask::RegionsOf(const GameObject& g, std::vector<ClipRegion>& out) {
  const auto* rt = g.GetComponent<RectTransform>();
  if (!rt) return;
  // Most objects mask nothing: the remembered GetComponent answers that without lists.
  if (!g.GetComponent<RectMask2D>() && !g.GetComponent<Mask>()) return;
  const bool rectMask = [&] {
    for (auto* m : g.GetComponents<RectMask2D>())
      if (m->isActiveAndEnabled()) return true;
    return false;
  }();
  const Mask* mask = nullptr;
  // With several live masks the last one decides the inversion.
  for (auto* m : g.GetComponents<Mask>())
    if (m->isActiveAndEnabled()) mask = m;
  if (!rectMask && !mask) return;
  const ScreenMapping map = rt->Mapping();
  auto region = [&](const std::vector<Vector2>& local, bool inverted) {
    ClipRegion r;
    r.inverted = inverted;
    for (const Vector2& p : local) {
      Vector2 s;
      map.Map(p, s);
      r.polygon.push_back(s);
    }
    out.push_back(std::move(r));
  };
  if (rectMask) region(UiGeometry::ShapeOutline(SpriteShape::Rect, rt->rect()), false);
  if (mask) {
    Rect rect = rt->rect();
    SpriteShape shape = SpriteShape::Rect;
    // Without an image or a known sprite, the outline stays the full rectangle.
    if (const auto* img = g.GetComponent<Image>()) {
      if (const SpriteInfo* s = SpriteLibrary::Find(img->sprite)) {
        shape = s->shape;
        if (img->preserveAspect) rect = UiGeometry::PreserveAspect(rect, s->size);
      }
    }
    region(UiGeometry::ShapeOutline(shape, rect), mask->inverted);
  }
}

bool Mask::ShowsGraphic(const GameObject& g) {
  // One live mask that hides its graphic is enough; disabled masks have no say.
  for (auto* m : g.GetComponents<Mask>())
    if (m->isActiveAndEnabled() && !m->showMaskGraphic) return false;
  return true;
}

}  // namespace engine

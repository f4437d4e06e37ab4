/*
 * Works out how graphics look and where they take the pointer: colour with group alpha, hit tests
 * against the rectangle, the text size that fits, and particles as quads. Text measuring goes
 * through RichText::CachedLayoutOf, and Image falls back to the plain rectangle test of Graphic
 * unless its threshold is set.
 */
#include "engine/ui/Graphic.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace engine {

void Graphic::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

// Relies on the RectTransform that Awake adds when missing.
RectTransform& Graphic::rectTransform() const { return *gameObject().GetComponent<RectTransform>(); }

Color Graphic::DrawColor() const {
  Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

bool Graphic::Raycast(const Vector2& screen) const {
  const RectTransform* r = gameObject().GetComponent<RectTransform>();
  return r && RectTransformUtility::RectangleContainsScreenPoint(*r, screen);
}

// An unknown sprite leaves the size alone; the floor of 0.001 keeps a zero multiplier from
// dividing by zero.
void Image::SetNativeSize() {
  if (const SpriteInfo* s = SpriteLibrary::Find(sprite))
    rectTransform().SetSize(s->size / std::max(1e-3f, pixelsPerUnitMultiplier));
}

bool Image::Raycast(const Vector2& screen) const {
  // Past this line the tests run from rectangle to shape to fill, each able to reject. Beyond
  // being above 0, the threshold's value is not used.
  if (alphaHitTestMinimumThreshold <= 0) return Graphic::Raycast(screen);
  const RectTransform& rt = rectTransform();
  Vector2 local;
  if (!rt.ScreenToLocal(screen, local)) return false;
  const SpriteInfo* s = SpriteLibrary::Find(sprite);
  const Rect rect = preserveAspect && s ? UiGeometry::PreserveAspect(rt.rect(), s->size) : rt.rect();
  if (!rect.Contains(local)) return false;
  if (s && s->shape != SpriteShape::Rect && !ClipRegion{UiGeometry::ShapeOutline(s->shape, rect), false}.Passes(local))
    return false;
  if (type != ImageType::Filled) return true;
  UiTriangles fill;
  UiGeometry::Fill(fillMethod, fillOrigin, fillAmount, fillClockwise, rect, {0, 0, 1, 1}, color, fill);
  return UiGeometry::Covers(fill, local);
}

float Text::ResolvedFontSize() const {
  if (!autoSize) return fontSize;
  const Rect rect = rectTransform().rect();
  // Whole sizes, the largest that fits; the smallest when none does.
  int lo = static_cast<int>(std::ceil(std::max(1.0f, minFontSize)));
  int hi = static_cast<int>(std::floor(std::max(static_cast<float>(lo), maxFontSize)));
  if (RichText::CachedLayoutOf(*this, rect, static_cast<float>(hi)).fits) return static_cast<float>(hi);
  // lo is taken to fit and hi is known not to, until they are adjacent. From 10 to 72 the first
  // try is 41; if that fits, the search goes on between 41 and 72. This relies on a larger size
  // not fitting where a smaller one fails.
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    (RichText::CachedLayoutOf(*this, rect, static_cast<float>(mid)).fits ? lo : hi) = mid;
  }
  return static_cast<float>(lo);
}

// Measured at fontSize even with autoSize on, in a rectangle too large to limit the text.
float Text::preferredWidth() const {
  const float big = std::numeric_limits<float>::max() / 4;
  return RichText::CachedLayoutOf(*this, {0, 0, big, big}, fontSize).size.x;
}

float Text::preferredHeight() const { return PreferredHeightAt(rectTransform().rect().width); }

float Text::PreferredHeightAt(float width) const {
  const float big = std::numeric_limits<float>::max() / 4;
  return RichText::CachedLayoutOf(*this, {0, 0, wrap ? width : big, big}, fontSize).size.y;
}

// An object without a ParticleSystem gives no quads, and the particles' z is dropped.
std::vector<UIParticle::Quad> UIParticle::Quads() const {
  std::vector<Quad> out;
  const auto* ps = gameObject().GetComponent<ParticleSystem>();
  if (!ps) return out;
  // Particles live in the rectangle's frame (UI objects have no 3D place of their own).
  for (const Particle& p : ps->particles()) out.push_back({{p.position.x, p.position.y}, p.size, p.rotation, p.color});
  return out;
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

struct UiVertex {
  Vector2 position;
  Vector2 uv;  // 0..1 over the picture, v up
  Color color;
};
// Three vertices per triangle.
using UiTriangles = std::vector<UiVertex>;

// A convex region (a mask) in screen pixels that drawing and hits are kept inside, or outside
// when inverted (a hole).
struct ClipRegion {
  std::vector<Vector2> polygon;
  bool inverted = false;
  bool Passes(const Vector2& p) const;
};

// The triangles the image kinds are made of, in a rectangle's local frame, and the clipping of
// triangles by masks. Headless: the painter only fills what it is given.
struct UiGeometry {
  static void Quad(const Rect& r, const Rect& uv, const Color& c, UiTriangles& out);
  // An image of its kind inside `rect`; `sprite` gives the native size and borders (may be null).
  static void ImageMesh(const Image& image, const Rect& rect, const SpriteInfo* sprite, const Color& c,
                        UiTriangles& out);
  // A 9-slice frame over `rect`: the sprite's borders (pixels / multiplier) keep their size.
  static void Sliced(const Rect& rect, const SpriteInfo& sprite, float multiplier, bool fillCenter, const Color& c,
                     UiTriangles& out);
  // The part of `rect` that a fill of `amount` (0..1) covers, with uv mapped over `uv`.
  static void Fill(FillMethod method, int origin, float amount, bool clockwise, const Rect& rect, const Rect& uv,
                   const Color& c, UiTriangles& out);
  // The largest rectangle of the sprite's aspect centred in `rect`.
  static Rect PreserveAspect(const Rect& rect, const Vector2& spriteSize);
  // A convex outline of the shape inside `rect`, counter-clockwise.
  static std::vector<Vector2> ShapeOutline(SpriteShape shape, const Rect& rect);
  // A filled shape (a sprite without a picture) as triangles.
  static void Shape(SpriteShape shape, const Rect& rect, const Color& c, UiTriangles& out);

  // Keeps the parts of the triangles that pass the region, appended to `out`.
  static void Clip(const UiTriangles& in, const ClipRegion& region, UiTriangles& out);
  // A region's outline turned counter-clockwise, as Clip walks it.
  static std::vector<Vector2> CounterClockwise(std::vector<Vector2> polygon);
  // Whether every corner lies inside (or on) the counter-clockwise outline: clipping by a region
  // of that outline that is not inverted keeps the triangles as they are.
  static bool Inside(const UiTriangles& triangles, const std::vector<Vector2>& counterClockwise);
  static float Area(const UiTriangles& triangles);
  static bool Covers(const UiTriangles& triangles, const Vector2& p);
};

}  // namespace engine

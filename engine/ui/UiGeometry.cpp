/*
 * Turns rectangles, shape outlines and fill settings into triangle lists, where each vertex has a
 * position, a uv and a colour, and cuts such lists by convex clip regions. ImageMesh chooses by
 * the image's type between Quad, Shape, Fill and Sliced, and the round fills go on to Radial.
 * Round shapes and clipped pieces are first built as convex polygons, which Fan then splits into
 * triangles. The mesh builders and Clip append to the list they are given, so a caller that wants
 * a fresh list clears it first. No state is kept between calls.
 */
#include "engine/ui/UiGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Positive when b points counter-clockwise of a, negative when clockwise, zero when parallel; the
// side tests below rest on this sign.
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Position, uv and colour move by the same t, so a cut edge shows the same part of the picture and
// the same shade as before the cut.
UiVertex Lerp(const UiVertex& a, const UiVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, Color::Lerp(a.color, b.color, t)};
}

// The uv follows from where p lies in rect. A rectangle without width or height would divide by
// zero, so it takes the uv's lower corner.
UiVertex At(const Vector2& p, const Rect& rect, const Rect& uv, const Color& c) {
  const Vector2 t = rect.width != 0 && rect.height != 0 ? (p - rect.min()) / rect.size() : Vector2(0, 0);
  return {p, uv.min() + t * uv.size(), c};
}

// Works for convex polygons only, as each triangle shares the first vertex. Fewer than three
// vertices add nothing.
void Fan(const std::vector<UiVertex>& poly, UiTriangles& out) {
  for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
    out.push_back(poly[0]);
    out.push_back(poly[i]);
    out.push_back(poly[i + 1]);
  }
}

// The part of a convex polygon on the left of a→b (inside for a counter-clockwise outline), or
// on its right with `outside`.
std::vector<UiVertex> ClipHalf(const std::vector<UiVertex>& poly, const Vector2& a, const Vector2& b, bool outside) {
  std::vector<UiVertex> out;
  const Vector2 e = b - a;
  auto side = [&](const UiVertex& v) {
    const float s = Cross(e, v.position - a);
    return outside ? -s : s;
  };
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const UiVertex& p = poly[i];
    const UiVertex& q = poly[(i + 1) % poly.size()];
    const float sp = side(p), sq = side(q);
    // A point on the line counts as kept on both sides, so the two halves of a cut meet without a
    // gap.
    if (sp >= 0) out.push_back(p);
    // Signs differ here, so sp - sq can't be zero. With sp = 3 and sq = -1 the crossing lies at t
    // = 3 / 4 of the way from p to q.
    if ((sp >= 0) != (sq >= 0)) out.push_back(Lerp(p, q, sp / (sp - sq)));
  }
  // A polygon that only touches the line leaves one or two points, which have no area to draw.
  return out.size() >= 3 ? out : std::vector<UiVertex>{};
}

// Where a ray from c at angle a leaves the rectangle (c inside or on its edge).
Vector2 Exit(const Rect& r, const Vector2& c, float a) {
  const Vector2 d{std::cos(a), std::sin(a)};
  // The nearest side in the ray's direction wins. Directions almost parallel to a side skip it,
  // which avoids dividing by nearly zero.
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
  // Rounding can put c a hair outside the rectangle; the ray must not run backwards then.
  return c + d * std::max(0.0f, t);
}

// Draws the swept part of a rectangle as triangles around centre, with angles in radians and
// counter-clockwise positive. The sweep covers `amount` of the range lo to hi.
void Radial(const Rect& rect, const Rect& uv, const Color& color, const Vector2& centre, float lo, float hi,
            float amount, bool clockwise, UiTriangles& out) {
  // Clockwise sweeps start at the high angle and turn down; the other way from the low one up.
  const float span = (hi - lo) * amount;
  // For lo = -270°, hi = 90° and amount 0.25 the span is 90°: clockwise covers 0° to 90°, the
  // other way -270° to -180°.
  const float a0 = clockwise ? hi - span : lo, a1 = clockwise ? hi : lo + span;
  // Corners inside the sweep become extra angles, as a triangle reaching across two sides would
  // otherwise cut the corner off. A square swept from 0° to 90° about its middle gets 0°, 45°,
  // 90°: two triangles.
  std::vector<float> angles{a0};
  const Vector2 corners[4] = {rect.min(), {rect.xMax(), rect.yMin()}, rect.max(), {rect.xMin(), rect.yMax()}};
  for (const Vector2& k : corners) {
    const Vector2 d = k - centre;
    // With the centre on a corner, that corner has no direction.
    if (glm::length(d) < 1e-6f) continue;
    // atan2 answers -180° to 180°, so the angle is turned into the full turn that begins at a0:
    // with a0 = 180° a corner at -135° becomes 225°.
    float a = std::atan2(d.y, d.x);
    while (a < a0) a += 2 * kPi;
    while (a - 2 * kPi > a0) a -= 2 * kPi;
    if (a > a0 && a < a1) angles.push_back(a);
  }
  angles.push_back(a1);
  std::sort(angles.begin(), angles.end());
  const UiVertex c = At(centre, rect, uv, color);
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    out.push_back(c);
    out.push_back(At(Exit(rect, centre, angles[i]), rect, uv, color));
    out.push_back(At(Exit(rect, centre, angles[i + 1]), rect, uv, color));
  }
}

}  // namespace

bool ClipRegion::Passes(const Vector2& p) const {
  // An outline without area holds no point, so a normal region passes nothing and an inverted one
  // everything, as in Clip.
  if (polygon.size() < 3) return inverted;
  bool inside = true;
  float orientation = 0;
  // Twice the signed area: its sign tells the winding, so outlines of either direction work. The
  // edge test holds for convex outlines only.
  for (std::size_t i = 0; i < polygon.size(); ++i) orientation += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  for (std::size_t i = 0; i < polygon.size() && inside; ++i) {
    const Vector2& a = polygon[i];
    const Vector2& b = polygon[(i + 1) % polygon.size()];
    if (Cross(b - a, p - a) * (orientation < 0 ? -1.0f : 1.0f) < 0) inside = false;
  }
  // A point on the outline counts as inside, so an inverted region rejects it.
  return inside != inverted;
}

void UiGeometry::Quad(const Rect& r, const Rect& uv, const Color& c, UiTriangles& out) {
  const UiVertex bl{r.min(), uv.min(), c}, tl{{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, c};
  const UiVertex tr{r.max(), uv.max(), c}, br{{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, c};
  // These triangles run clockwise while those of Shape's round outlines run counter-clockwise, so
  // code that reads a list can't count on one winding.
  out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

Rect UiGeometry::PreserveAspect(const Rect& rect, const Vector2& size) {
  // Sizes that give no ratio leave the rectangle as it is.
  if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  // The smaller ratio makes the whole picture fit: 50x50 in 200x100 gives k = 2, so 100x100,
  // centred with 50 free on either side.
  const float k = std::min(rect.width / size.x, rect.height / size.y);
  const Vector2 s = size * k;
  return {rect.center().x - s.x / 2, rect.center().y - s.y / 2, s.x, s.y};
}

void UiGeometry::Fill(FillMethod method, int origin, float amount, bool clockwise, const Rect& rect, const Rect& uv,
                      const Color& c, UiTriangles& out) {
  // Nothing is added at zero or below, and amounts above 1 fill the whole rectangle.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  switch (method) {
    case FillMethod::Horizontal: {
      const float w = rect.width * amount;
      // Origin 1 fills from the right, other values from the left. The uv is cut along with the
      // rectangle, so the picture isn't squeezed: a quarter from the right of a 100 wide rectangle
      // starts at x = 75 and, with a full uv, at u = 0.75.
      const Rect r{origin == 1 ? rect.xMax() - w : rect.x, rect.y, w, rect.height};
      Quad(r, {At(r.min(), rect, uv, c).uv.x, uv.y, uv.width * amount, uv.height}, c, out);
      return;
    }
    case FillMethod::Vertical: {
      const float h = rect.height * amount;
      // Origin 1 fills from the top, other values from the bottom.
      const Rect r{rect.x, origin == 1 ? rect.yMax() - h : rect.y, rect.width, h};
      Quad(r, {uv.x, At(r.min(), rect, uv, c).uv.y, uv.width, uv.height * amount}, c, out);
      return;
    }
    case FillMethod::Radial90: {
      // Each corner's quarter turn must face into the rectangle, so this table and the centres go
      // in step: lower-left, upper-left, upper-right, lower-right.
      static const float lo[4] = {0, -90, 180, 90};
      const Vector2 centres[4] = {rect.min(), {rect.xMin(), rect.yMax()}, rect.max(), {rect.xMax(), rect.yMin()}};
      const int o = std::clamp(origin, 0, 3);
      Radial(rect, uv, c, centres[o], glm::radians(lo[o]), glm::radians(lo[o] + 90), amount, clockwise, out);
      return;
    }
    case FillMethod::Radial180: {
      // The centres are the middles of the bottom, left, top and right sides, and each half turn
      // starts where it faces inwards.
      static const float lo[4] = {0, -90, 180, 90};
      const Vector2 centres[4] = {{rect.center().x, rect.yMin()},
                                  {rect.xMin(), rect.center().y},
                                  {rect.center().x, rect.yMax()},
                                  {rect.xMax(), rect.center().y}};
      const int o = std::clamp(origin, 0, 3);
      Radial(rect, uv, c, centres[o], glm::radians(lo[o]), glm::radians(lo[o] + 180), amount, clockwise, out);
      return;
    }
    case FillMethod::Radial360: {
      // The sweep starts at the origin's side: bottom, right, top, left.
      static const float start[4] = {-90, 0, 90, 180};
      // Both directions start at s and cover a full turn, clockwise down from it and otherwise up.
      const float s = glm::radians(start[std::clamp(origin, 0, 3)]);
      if (clockwise)
        Radial(rect, uv, c, rect.center(), s - 2 * kPi, s, amount, true, out);
      else
        Radial(rect, uv, c, rect.center(), s, s + 2 * kPi, amount, false, out);
      return;
    }
  }
}

// The points run counter-clockwise and form a convex outline, which Shape's fan needs.
std::vector<Vector2> UiGeometry::ShapeOutline(SpriteShape shape, const Rect& r) {
  std::vector<Vector2> p;
  if (shape == SpriteShape::Ellipse) {
    for (int i = 0; i < 40; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 40;
      p.push_back(r.center() + Vector2(std::cos(a) * r.width / 2, std::sin(a) * r.height / 2));
    }
  } else if (shape == SpriteShape::RoundRect) {
    // The corner radius is a fifth of the shorter side: 10 for a 100x50 rectangle.
    const float k = std::min(r.width, r.height) * 0.2f;
    const Vector2 centres[4] = {{r.xMax() - k, r.yMin() + k},
                                {r.xMax() - k, r.yMax() - k},
                                {r.xMin() + k, r.yMax() - k},
                                {r.xMin() + k, r.yMin() + k}};
    // Corners go lower-right, upper-right, upper-left, lower-left, each a quarter arc of seven
    // points; the first runs from -90° to 0°. The straight sides come from joining one arc's end
    // to the next one's start.
    for (int q = 0; q < 4; ++q)
      for (int i = 0; i <= 6; ++i) {
        const float a = (static_cast<float>(q) - 1 + static_cast<float>(i) / 6) * kPi / 2;
        p.push_back(centres[q] + Vector2(std::cos(a), std::sin(a)) * k);
      }
  } else {
    p = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
  }
  return p;
}

void UiGeometry::Shape(SpriteShape shape, const Rect& rect, const Color& c, UiTriangles& out) {
  if (shape == SpriteShape::Rect) {
    Quad(rect, {0, 0, 1, 1}, c, out);
    return;
  }
  std::vector<UiVertex> poly;
  for (const Vector2& p : ShapeOutline(shape, rect)) poly.push_back(At(p, rect, {0, 0, 1, 1}, c));
  Fan(poly, out);
}

void UiGeometry::ImageMesh(const Image& image, const Rect& rect, const SpriteInfo* sprite, const Color& c,
                           UiTriangles& out) {
  const Rect full{0, 0, 1, 1};
  const Vector2 native = sprite ? sprite->size : Vector2(0, 0);
  switch (image.type) {
    case ImageType::Simple: {
      // Without a sprite there is no native size to keep the ratio of.
      const Rect r = image.preserveAspect && sprite ? PreserveAspect(rect, native) : rect;
      if (sprite && sprite->file.empty() && sprite->shape != SpriteShape::Rect)
        Shape(sprite->shape, r, c, out);
      else
        Quad(r, full, c, out);
      return;
    }
    case ImageType::Filled: {
      const Rect r = image.preserveAspect && sprite ? PreserveAspect(rect, native) : rect;
      Fill(image.fillMethod, image.fillOrigin, image.fillAmount, image.fillClockwise, r, full, c, out);
      return;
    }
    case ImageType::Sliced:
      // Without a usable frame the picture is stretched over the whole rectangle.
      if (!sprite || !sprite->hasBorder() || native.x <= 0 || native.y <= 0)
        Quad(rect, full, c, out);
      else
        Sliced(rect, *sprite, image.pixelsPerUnitMultiplier, image.fillCenter, c, out);
      return;
    case ImageType::Tiled: {
      const float k = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1;
      // A multiplier of 2 halves the tile: a 64 pixel sprite repeats every 32 units.
      const Vector2 tile = native / k;
      if (!sprite || tile.x <= 0 || tile.y <= 0) {
        Quad(rect, full, c, out);
        return;
      }
      // Tiles from the lower-left corner, the last ones cut; a cap keeps a tiny tile from flooding.
      const float nx = std::ceil(rect.width / tile.x), ny = std::ceil(rect.height / tile.y);
      if (nx * ny > 4096) {
        // One quad stands for all the tiles, with the uv running past 1: 10 unit tiles on
        // 1000x1000 would be 10000 quads, so the uv goes to 100.
        Quad(rect, {0, 0, rect.width / tile.x, rect.height / tile.y}, c, out);
        return;
      }
      // The small margin keeps rounding in the summed steps from adding a sliver of a tile at the
      // far edge.
      for (float y = rect.yMin(); y < rect.yMax() - 1e-4f; y += tile.y)
        for (float x = rect.xMin(); x < rect.xMax() - 1e-4f; x += tile.x) {
          // A cut tile shows only its lower-left part: 32 wide tiles over 100 leave a last one 4
          // wide, with u up to 0.125.
          const float w = std::min(tile.x, rect.xMax() - x), h = std::min(tile.y, rect.yMax() - y);
          Quad({x, y, w, h}, {0, 0, w / tile.x, h / tile.y}, c, out);
        }
      return;
    }
  }
}

void UiGeometry::Sliced(const Rect& rect, const SpriteInfo& sprite, float multiplier, bool fillCenter, const Color& c,
                        UiTriangles& out) {
  const Vector2 native = sprite.size;
  if (native.x <= 0 || native.y <= 0) return;
  // Borders in canvas units, shrunk together when the rectangle is smaller than both.
  Vector4 b = sprite.border / (multiplier > 0 ? multiplier : 1);
  // Left and right borders of 20 each on a width of 30 shrink by 0.75 to 15 each, which leaves no
  // middle column. The two axes shrink separately.
  const float sx = b.x + b.z > rect.width && b.x + b.z > 0 ? rect.width / (b.x + b.z) : 1;
  const float sy = b.y + b.w > rect.height && b.y + b.w > 0 ? rect.height / (b.y + b.w) : 1;
  b.x *= sx;
  b.z *= sx;
  b.y *= sy;
  b.w *= sy;
  const float xs[4] = {rect.xMin(), rect.xMin() + b.x, rect.xMax() - b.z, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + b.y, rect.yMax() - b.w, rect.yMax()};
  // The uv cuts use the sprite's own border, not the shrunk one, so a squeezed frame still shows
  // its whole picture.
  const float us[4] = {0, sprite.border.x / native.x, 1 - sprite.border.z / native.x, 1};
  const float vs[4] = {0, sprite.border.y / native.y, 1 - sprite.border.w / native.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // Borders of zero, or ones that fill the rectangle, leave empty cells.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]},
           c, out);
    }
}

// Works on its own copy, so the caller's outline keeps its order. An outline with zero area comes
// back unchanged.
std::vector<Vector2> UiGeometry::CounterClockwise(std::vector<Vector2> poly) {
  float area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) area += Cross(poly[i], poly[(i + 1) % poly.size()]);
  if (area < 0) std::reverse(poly.begin(), poly.end());
  return poly;
}

// A quick test that lets a caller skip Clip; poly must be convex and counter-clockwise. False only
// means that clipping is needed, which is also the answer for an outline of fewer than three
// points.
bool UiGeometry::Inside(const UiTriangles& in, const std::vector<Vector2>& poly) {
  if (poly.size() < 3 || in.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vector2& a = poly[i];
    const Vector2 e = poly[(i + 1) % poly.size()] - a;
    // The same test as ClipHalf's, so that what passes here is what it would keep.
    for (const UiVertex& v : in)
      if (!(Cross(e, v.position - a) >= 0)) return false;
  }
  return true;
}

// The region must be convex, in either winding. `out` must be another list than `in`, as appending
// could move the vertices still being read.
void UiGeometry::Clip(const UiTriangles& in, const ClipRegion& region, UiTriangles& out) {
  if (region.polygon.size() < 3) {
    if (region.inverted) out.insert(out.end(), in.begin(), in.end());
    return;
  }
  const std::vector<Vector2> poly = CounterClockwise(region.polygon);
  for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
    // `rest` is what still lies inside the edges handled so far. For an inverted region it shrinks
    // to the hole and is dropped, and the pieces given out on the way don't overlap, so
    // translucent colours aren't blended twice.
    std::vector<UiVertex> rest{in[t], in[t + 1], in[t + 2]};
    for (std::size_t i = 0; i < poly.size() && !rest.empty(); ++i) {
      const Vector2& a = poly[i];
      const Vector2& b = poly[(i + 1) % poly.size()];
      // Outside: each piece beyond one edge while still inside the edges before it.
      if (region.inverted) Fan(ClipHalf(rest, a, b, true), out);
      rest = ClipHalf(rest, a, b, false);
    }
    if (!region.inverted) Fan(rest, out);
  }
}

// Sizes are added without their sign, so mixed windings don't cancel out; overlapping triangles
// count twice.
float UiGeometry::Area(const UiTriangles& t) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    a += std::abs(Cross(t[i + 1].position - t[i].position, t[i + 2].position - t[i].position)) / 2;
  return a;
}

bool UiGeometry::Covers(const UiTriangles& t, const Vector2& p) {
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const float d1 = Cross(t[i + 1].position - t[i].position, p - t[i].position);
    const float d2 = Cross(t[i + 2].position - t[i + 1].position, p - t[i + 1].position);
    const float d3 = Cross(t[i].position - t[i + 2].position, p - t[i + 2].position);
    // Inside, the three sides agree in sign whichever way the triangle winds. A zero counts as
    // neither sign, so points on an edge are covered.
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

}  // namespace engine

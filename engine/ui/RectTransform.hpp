#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Canvas;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
  bool operator==(const Rect&) const = default;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// A UI rectangle placed inside its parent's rectangle by anchors, pivot, anchored position and
// size delta. Each rectangle has a local frame with its origin at the pivot; the root canvas's
// frame has its origin at the screen's bottom-left corner, in canvas units.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  bool WantsUpdate() const override { return false; }

  // The rectangle in its own frame (relative to the pivot).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  void SetSize(const Vector2& size);
  // Anchors at the parent's corners with no offsets.
  void Stretch();

  RectTransform* parentRect() const;
  Canvas* rootCanvas() const;
  bool IsRootCanvas() const;

  // Between the local frame and screen pixels (origin bottom-left).
  Vector2 LocalToScreen(const Vector2& local) const;
  bool ScreenToLocal(const Vector2& screen, Vector2& local) const;
  Rect ScreenRect() const;
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // The pivot in screen pixels; setting it moves the anchored position.
  Vector2 screenPosition() const { return LocalToScreen({0, 0}); }
  void SetScreenPosition(const Vector2& screen);
  // Canvas units per screen pixel scale of the whole chain (root canvas scale times local scales).
  Vector2 ScreenScale() const;

  // Where the pivot sits in the parent's frame.
  Vector2 PivotInParent() const;
};

// Conversions that the game's screens use.
struct RectTransformUtility {
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen);
};

}  // namespace engine

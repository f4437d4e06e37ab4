#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"

namespace engine {

class Camera;
class Canvas;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// Where a UI rectangle's local points land on the screen: an affine map for screen-space
// canvases, a projection through the canvas's camera for world-space ones.
struct ScreenMapping {
  Vector2 origin{0, 0}, axisX{1, 0}, axisY{0, 1};  // local to the root canvas's frame
  bool projected = false;                          // world-space canvas
  Matrix4 rootToWorld{1};
  const Camera* camera = nullptr;
  float rootScale = 1;  // screen-space canvases: pixels per canvas unit

  Vector2 ToRoot(const Vector2& local) const { return origin + axisX * local.x + axisY * local.y; }
  // False when the point is behind the camera.
  bool Map(const Vector2& local, Vector2& screen) const;
  // Screen pixels per local unit along each axis.
  Vector2 Scale() const;
  // Puts the frame inside its parent's: `pivot` is where its origin sits there, `ex` and `ey` its
  // turned and scaled axes (see RectTransform::ToParent).
  void IntoParent(const Vector2& pivot, const Vector2& ex, const Vector2& ey);
};

// A UI rectangle placed inside its parent's rectangle by anchors, pivot, anchored position and
// size delta. Each rectangle has a local frame with its origin at the pivot, turned by its
// transform's rotation about the screen axis and scaled by its local scale. A screen-space root
// canvas's frame has its origin at the screen's bottom-left corner, in canvas units; a
// world-space canvas is a rectangle of its own size placed in the world by its transform.
//
// World positions: on an overlay canvas the world is the screen (pixels, z 0), as in the
// platform the game was written for; on a camera canvas it is the plane planeDistance in front of
// the canvas's camera; on a world-space canvas it is the 3D world.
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
  ScreenMapping Mapping() const;
  // Between the local frame and world points (see above).
  Vector3 LocalToWorld(const Vector2& local) const;
  bool WorldToLocal(const Vector3& world, Vector2& local) const;
  // The pivot's world position; setting it moves the anchored position.
  Vector3 position() const { return LocalToWorld({0, 0}); }
  void SetPosition(const Vector3& world);
  // Turn about the screen axis in degrees (the transform's z rotation).
  float localAngle() const;
  void SetLocalAngle(float degrees);
  Rect ScreenRect() const;
  // Corners in world points: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // Corners in screen pixels, same order.
  void GetScreenCorners(Vector2 corners[4]) const;
  // The pivot in screen pixels; setting it moves the anchored position.
  Vector2 screenPosition() const { return LocalToScreen({0, 0}); }
  void SetScreenPosition(const Vector2& screen);
  // Canvas units per screen pixel scale of the whole chain (root canvas scale times local scales).
  Vector2 ScreenScale() const;

  // Where the pivot sits in the parent's frame.
  Vector2 PivotInParent() const;
  // rect() and PivotInParent() given the parent's rectangle, for walks that already know it.
  Rect RectIn(const Rect& parentRect) const;
  Vector2 PivotIn(const Rect& parentRect) const;
  // This frame's axes in the parent's frame: turned by the z rotation, scaled by the local scale.
  void AxesInParent(Vector2& ex, Vector2& ey) const;
  // The last step of Mapping() on a root canvas, from its frame to the screen.
  void FromRootCanvas(ScreenMapping& m) const;
  // The canvas this rectangle is drawn by (its nearest root canvas), or null.
  const Canvas* drawingCanvas() const;
};

// Conversions that the game's screens use.
struct RectTransformUtility {
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen, Vector2& local);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen, Vector3& world);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen);
  // A world point seen by a camera, in screen pixels (the point itself when there is no camera,
  // as for an overlay canvas's world).
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
  // A world point (say above a 3D object) in the local frame of a rectangle of a screen canvas.
  static bool WorldToLocalPointInRectangle(const RectTransform& rect, const Camera* camera, const Vector3& world,
                                           Vector2& local);
};

}  // namespace engine

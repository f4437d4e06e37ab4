/*
 * Turns anchors, pivot, offsets and each transform's turn and scale into rectangles, and into one
 * mapping between a rectangle's own frame and screen pixels. Mapping() starts at the rectangle and
 * folds in one parent frame per step until it reaches the root canvas or runs out of parent
 * rectangles. Screen, world and corner queries go through that mapping, and the position setters
 * invert the parent's mapping to adjust anchoredPosition. Nothing is kept between calls, so a
 * query walks the parent chain again and sees the latest anchors, canvas scale and screen size.
 */
#include "engine/ui/RectTransform.hpp"

#include <cmath>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {
namespace {
Vector2 Scale2(const Transform& t) { return {t.localScale().x, t.localScale().y}; }

// Turns the x axis by the rotation and measures where it points in the xy plane, so tilt out of
// that plane is dropped. The result runs from -pi to pi: a 270 degree turn about z reads as -90
// degrees.
float AngleOf(const Quaternion& q) {
  const Vector3 x = q * Vector3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

// The canvas's own camera counts only while it is active and enabled; otherwise the main camera
// stands in. Callers test the result for null.
const Camera* CanvasCamera(const Canvas& c) {
  if (auto* cam = dynamic_cast<Camera*>(c.worldCamera.Get()); cam && cam->isActiveAndEnabled()) return cam;
  return Camera::main();
}

bool IsWorldSpace(const RectTransform& r) {
  const auto* c = r.gameObject().GetComponent<Canvas>();
  return c && c->renderMode == RenderMode::WorldSpace;
}
}  // namespace

bool ScreenMapping::Map(const Vector2& local, Vector2& screen) const {
  const Vector2 r = ToRoot(local);
  // Without projection the root frame already is the screen, since FromRootCanvas has multiplied
  // the canvas scale into the origin and axes.
  if (!projected) {
    screen = r;
    return true;
  }
  if (!camera) return false;
  const Vector4 w = rootToWorld * Vector4(r.x, r.y, 0, 1);
  const Vector3 s = camera->WorldToScreenPoint(Vector3(w));
  screen = {s.x, s.y};
  return s.z > 0;
}

// Looks only at the direct parent, so a parent object without a RectTransform ends the chain even
// if there are rectangles above it.
RectTransform* RectTransform::parentRect() const {
  Transform* p = gameObject().transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// A canvas nested under another rectangle is not a root: it is laid out by its anchors like any
// other rectangle.
bool RectTransform::IsRootCanvas() const {
  if (parentRect()) return false;
  return gameObject().GetComponent<Canvas>() != nullptr;
}

// Climbs to the topmost rectangle of the chain and returns null when that one has no Canvas;
// canvases passed on the way are ignored.
Canvas* RectTransform::rootCanvas() const {
  const RectTransform* r = this;
  while (RectTransform* p = r->parentRect()) r = p;
  return r->gameObject().GetComponent<Canvas>();
}

Rect RectTransform::rect() const {
  if (IsRootCanvas() && !IsWorldSpace(*this)) {
    // The screen size in canvas units: 1920 pixels at a scale factor of 2 give a width of 960. The
    // anchors and sizeDelta of such a canvas play no part.
    const float s = rootCanvas()->scaleFactor();
    return {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
  }
  if (const RectTransform* p = parentRect()) return RectIn(p->rect());
  Vector2 parentSize{0, 0};  // a world-space canvas has nothing to stretch over
  if (!IsRootCanvas()) parentSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const Vector2 sz = (anchorMax - anchorMin) * parentSize + sizeDelta;
  return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

// The anchors take a share of the parent and sizeDelta is added to it. In a parent 800 wide,
// anchors 0 to 1 with a sizeDelta of -20 give 780, and a pivot of 0.5 puts the left edge at -390.
Rect RectTransform::RectIn(const Rect& parentRect) const {
  const Vector2 sz = (anchorMax - anchorMin) * parentRect.size() + sizeDelta;
  return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int i = static_cast<int>(axis);
  const Vector2 parentSize = parentRect()
                                 ? parentRect()->rect().size()
                                 : Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Solves RectIn's size formula for sizeDelta. For a size of 300 with anchors 0.25 to 0.75 in a
  // parent 800 wide, the anchors give 400, so sizeDelta becomes -100.
  sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize[i];
}

void RectTransform::SetSize(const Vector2& s) {
  SetSizeWithCurrentAnchors(RectAxis::Horizontal, s.x);
  SetSizeWithCurrentAnchors(RectAxis::Vertical, s.y);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

Vector2 RectTransform::PivotInParent() const {
  const RectTransform* p = parentRect();
  if (!p) return anchoredPosition;
  return PivotIn(p->rect());
}

// The reference point lies between the two anchors at the fraction given by the pivot, and
// anchoredPosition is the offset from it. With anchors 0 to 1 and a pivot of 0.5 that is the
// middle of the parent.
Vector2 RectTransform::PivotIn(const Rect& pr) const {
  const Vector2 anchorRef = anchorMin + (anchorMax - anchorMin) * pivot;
  return pr.min() + anchorRef * pr.size() + anchoredPosition;
}

void RectTransform::AxesInParent(Vector2& ex, Vector2& ey) const {
  const Transform& tr = gameObject().transform();
  const float a = AngleOf(tr.localRotation());
  const Vector2 s = Scale2(tr);
  ex = Vector2(std::cos(a), std::sin(a)) * s.x;
  ey = Vector2(-std::sin(a), std::cos(a)) * s.y;
}

// The origin is a point and takes the parent offset; the axes are directions and are only turned
// and scaled. Each line reads just the member it assigns, so the order of the three does not
// matter.
void ScreenMapping::IntoParent(const Vector2& pivot, const Vector2& ex, const Vector2& ey) {
  origin = pivot + ex * origin.x + ey * origin.y;
  axisX = ex * axisX.x + ey * axisX.y;
  axisY = ex * axisY.x + ey * axisY.y;
}

// Needs a Canvas on this object, which Mapping() has checked through IsRootCanvas(). A world-space
// canvas leaves the origin and axes in canvas units and hands over its matrix and camera, because
// a projection cannot be folded into them.
void RectTransform::FromRootCanvas(ScreenMapping& m) const {
  const Transform& tr = gameObject().transform();
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  if (canvas->renderMode == RenderMode::WorldSpace) {
    m.projected = true;
    m.rootToWorld = tr.localToWorldMatrix();
    m.camera = CanvasCamera(*canvas);
    return;
  }
  const Vector2 k = Scale2(tr) * canvas->scaleFactor();
  m.origin *= k;
  m.axisX *= k;
  m.axisY *= k;
  m.rootScale = canvas->scaleFactor();
}

ScreenMapping RectTransform::Mapping() const {
  ScreenMapping m;
  const RectTransform* t = this;
  for (;;) {
    if (t->IsRootCanvas()) {
      t->FromRootCanvas(m);
      return m;
    }
    // Into the parent's frame: scale, then turn, then move to the pivot's place.
    Vector2 ex, ey;
    t->AxesInParent(ex, ey);
    m.IntoParent(t->PivotInParent(), ex, ey);
    const RectTransform* p = t->parentRect();
    if (!p) return m;  // a rectangle outside any canvas: its parent frame is the screen
    t = p;
  }
}

// Without a camera on a world-space canvas Map writes nothing, so the result stays (0, 0).
Vector2 RectTransform::LocalToScreen(const Vector2& local) const {
  Vector2 s{0, 0};
  Mapping().Map(local, s);
  return s;
}

namespace {
bool ScreenToRoot(const ScreenMapping& m, const Vector2& screen, Vector2& root) {
  if (!m.projected) {
    root = screen;
    return true;
  }
  if (!m.camera) return false;
  const Ray ray = m.camera->ScreenPointToRay(Vector3(screen, 0));
  // The ray is moved into the canvas's frame, where the canvas is the plane z = 0. The origin is a
  // point (w 1) and the direction is not (w 0), so only the origin takes the translation.
  const Matrix4 inv = glm::inverse(m.rootToWorld);
  const Vector3 o = Vector3(inv * Vector4(ray.origin, 1));
  const Vector3 d = Vector3(inv * Vector4(ray.direction, 0));
  // A ray parallel to the canvas never meets it, and a negative k below means the canvas lies
  // behind the ray's start.
  if (std::abs(d.z) < 1e-9f) return false;
  const float k = -o.z / d.z;
  if (k < 0) return false;
  root = Vector2(o + d * k);
  return true;
}

// Solves origin + axisX * x + axisY * y = root by Cramer's rule. With axes (2, 0) and (0, 2) and
// an offset of (10, 6), det is 4 and the local point is (5, 3). A zero scale on either axis makes
// det 0, and there is no answer.
bool RootToLocal(const ScreenMapping& m, const Vector2& root, Vector2& local) {
  const float det = m.axisX.x * m.axisY.y - m.axisY.x * m.axisX.y;
  if (std::abs(det) < 1e-12f) return false;
  const Vector2 d = root - m.origin;
  local = {(d.x * m.axisY.y - d.y * m.axisY.x) / det, (m.axisX.x * d.y - m.axisX.y * d.x) / det};
  return true;
}
}  // namespace

bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) const {
  const ScreenMapping m = Mapping();
  Vector2 root;
  return ScreenToRoot(m, screen, root) && RootToLocal(m, root, local);
}

const Canvas* RectTransform::drawingCanvas() const { return rootCanvas(); }

Vector3 RectTransform::LocalToWorld(const Vector2& local) const {
  const ScreenMapping m = Mapping();
  const Vector2 r = m.ToRoot(local);
  // Here r is in canvas units and goes through the canvas's matrix; in the cases below it is
  // already in screen pixels.
  if (m.projected) return Vector3(m.rootToWorld * Vector4(r.x, r.y, 0, 1));
  const Canvas* c = rootCanvas();
  if (c && c->renderMode == RenderMode::ScreenSpaceCamera)
    if (const Camera* cam = CanvasCamera(*c)) return cam->ScreenToWorldPoint({r.x, r.y, c->planeDistance});
  return {r.x, r.y, 0};
}

bool RectTransform::WorldToLocal(const Vector3& world, Vector2& local) const {
  const ScreenMapping m = Mapping();
  if (m.projected) {
    const Vector4 r = glm::inverse(m.rootToWorld) * Vector4(world, 1);
    return RootToLocal(m, {r.x, r.y}, local);
  }
  const Canvas* c = rootCanvas();
  if (c && c->renderMode == RenderMode::ScreenSpaceCamera)
    if (const Camera* cam = CanvasCamera(*c)) {
      const Vector3 s = cam->WorldToScreenPoint(world);
      return RootToLocal(m, {s.x, s.y}, local);
    }
  return RootToLocal(m, {world.x, world.y}, local);
}

// Without a parent rectangle a world-space canvas moves its transform, a screen-space root canvas
// ignores the call, and any other rectangle takes x and y as its anchored position.
void RectTransform::SetPosition(const Vector3& world) {
  const RectTransform* p = parentRect();
  if (!p) {
    if (IsRootCanvas() && IsWorldSpace(*this))
      gameObject().transform().SetPosition(world);
    else if (!IsRootCanvas())
      anchoredPosition = {world.x, world.y};
    return;
  }
  Vector2 inParent;
  // PivotInParent() contains anchoredPosition, so adding the difference lands the pivot on the
  // target: from 10 to 25 an anchored x of 5 becomes 20. If the point cannot be converted, nothing
  // moves.
  if (p->WorldToLocal(world, inParent)) anchoredPosition += inParent - PivotInParent();
}

float RectTransform::localAngle() const { return glm::degrees(AngleOf(gameObject().transform().localRotation())); }

void RectTransform::SetLocalAngle(float degrees) {
  gameObject().transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), Forward()));
}

// The upright box around the four corners, so it is larger than the rectangle itself when that is
// turned.
Rect RectTransform::ScreenRect() const {
  Vector2 c[4];
  GetScreenCorners(c);
  Vector2 lo = c[0], hi = c[0];
  for (const Vector2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::GetScreenCorners(Vector2 corners[4]) const {
  const Rect r = rect();
  const ScreenMapping m = Mapping();
  const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) m.Map(local[i], corners[i]);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) corners[i] = LocalToWorld(local[i]);
}

void RectTransform::SetScreenPosition(const Vector2& screen) {
  const RectTransform* p = parentRect();
  if (!p) {
    anchoredPosition = screen;
    return;
  }
  Vector2 inParent;
  if (p->ScreenToLocal(screen, inParent)) anchoredPosition += inParent - PivotInParent();
}

Vector2 RectTransform::ScreenScale() const { return Mapping().Scale(); }

// Perspective has no single scale, so a projected mapping is measured over one local unit from the
// pivot along each axis; elsewhere in the rectangle the value may differ. Lengths carry no sign,
// so a mirrored axis gives a positive scale.
Vector2 ScreenMapping::Scale() const {
  if (!projected) return {glm::length(axisX), glm::length(axisY)};
  Vector2 a, b, c;
  Map({0, 0}, a);
  Map({1, 0}, b);
  Map({0, 1}, c);
  return {glm::length(b - a), glm::length(c - a)};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              Vector2& local) {
  return rect.ScreenToLocal(screen, local);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              Vector3& world) {
  Vector2 local;
  if (!rect.ScreenToLocal(screen, local)) return false;
  world = rect.LocalToWorld(local);
  return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  if (!camera) return {world.x, world.y};
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::WorldToLocalPointInRectangle(const RectTransform& rect, const Camera* camera,
                                                        const Vector3& world, Vector2& local) {
  // A point behind the camera would still project to some pixel, so it is turned away before the
  // conversion.
  if (camera && camera->WorldToScreenPoint(world).z <= 0) return false;
  return rect.ScreenToLocal(WorldToScreenPoint(camera, world), local);
}

// The test is made in the local frame, so it also holds for turned and scaled rectangles.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen) {
  Vector2 local;
  return rect.ScreenToLocal(screen, local) && rect.rect().Contains(local);
}

}  // namespace engine

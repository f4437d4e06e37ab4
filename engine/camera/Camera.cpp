/*
 * Converts points between world, viewport and screen space, and keeps the registry from which the
 * main camera is chosen. The point conversions and the projection matrix both build on HalfExtent,
 * so they agree on what is in view. Screen conversions pass through viewport space, and rays start
 * from viewport points placed on the near plane. Cameras join their world's registry when enabled
 * and leave it when disabled.
 */
#include "engine/camera/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"

namespace engine {

float Camera::aspect() const {
  if (aspectOverride > 0) return aspectOverride;
  // The height is held to at least 1, so a screen without height does not divide by zero.
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector2 Camera::HalfExtent() const {
  // In perspective this is the half height per unit of depth: a field of 90 degrees gives tan(45)
  // = 1, so the view is 10 units high at depth 5.
  const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
  return {halfHeight * aspect(), halfHeight};
}

// Undoes the camera's position and rotation, divides by depth in perspective, and maps the
// half-extents to 0 and 1. With a half width of 2, a point 5 ahead and 5 to the right has x = 5 /
// 5 = 1 and lands at 0.5 + 0.5 * 1 / 2 = 0.75. Behind a perspective camera x and y come out
// mirrored, so callers must look at z too.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = transform();
  const Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
  const Vector2 half = HalfExtent();
  float x = local.x, y = local.y;
  if (!orthographic) {
    // At depth 0 the projection has no finite value: keep the sign so tests of the viewport bounds
    // still see which side the point is on.
    const float w = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    x /= w;
    y /= w;
  }
  return {0.5f + 0.5f * x / half.x, 0.5f + 0.5f * y / half.y, local.z};
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The translation applies first and the inverse rotation second; swapped, the offset would be
  // taken along the wrong axes.
  return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Matrix4(1), -t.position());
}

Matrix4 Camera::projectionMatrix() const {
  // The same half-extents as WorldToViewportPoint, with the depth mapped to -1 at the near plane
  // and 1 at the far one.
  const Vector2 half = HalfExtent();
  const float n = nearClipPlane, f = farClipPlane;
  Matrix4 p(0);
  p[0][0] = 1 / half.x;
  p[1][1] = 1 / half.y;
  if (orthographic) {
    p[2][2] = 2 / (f - n);
    p[3][2] = -(f + n) / (f - n);
    p[3][3] = 1;
  } else {
    // With near 1 and far 3 these two terms are 2 and -3, so depth 1 gives (2 - 3) / 1 = -1 and
    // depth 3 gives (6 - 3) / 3 = 1.
    p[2][2] = (f + n) / (f - n);
    p[3][2] = -2 * f * n / (f - n);
    // Puts the depth into w, so the later division by w is the same one WorldToViewportPoint
    // makes.
    p[2][3] = 1;
  }
  return p;
}

// The inverse of WorldToViewportPoint. In perspective x and y grow with depth, so at depth 0 every
// viewport point falls on the camera's own position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Vector2 half = HalfExtent();
  const float depth = viewport.z;
  float x = (viewport.x - 0.5f) * 2 * half.x, y = (viewport.y - 0.5f) * 2 * half.y;
  if (!orthographic) {
    x *= depth;
    y *= depth;
  }
  const Transform& t = transform();
  return t.position() + t.rotation() * Vector3(x, y, depth);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / static_cast<float>(std::max(1, pixelWidth())),
          screen.y / static_cast<float>(std::max(1, pixelHeight())), screen.z};
}
Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(onNear, transform().forward());
  // The direction runs from the camera through the near-plane point, so nearClipPlane must not be
  // 0 here: the two points would coincide.
  return Ray(onNear, onNear - transform().position());
}
Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool Camera::IsPointInView(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return v.z >= nearClipPlane && v.z <= farClipPlane && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  return w ? w->Service<CameraRegistry>().Main() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  World* w = World::CurrentOrNull();
  return w ? w->Service<CameraRegistry>().All() : std::vector<Camera*>{};
}

void Camera::OnEnable() { world().Service<CameraRegistry>().Add(*this); }
void Camera::OnDisable() {
  if (auto* r = world().FindService<CameraRegistry>()) r->Remove(*this);
}

void CameraRegistry::Add(Camera& camera) {
  // Removing first prevents duplicates and puts a camera that is enabled again last, which counts
  // in Main's choice.
  Remove(camera);
  cameras_.emplace_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
  // References whose camera is gone are cleared out along the way.
  std::erase_if(cameras_, [&](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

Camera* CameraRegistry::Main() const {
  Camera* first = nullptr;
  for (const auto& ref : cameras_) {
    Camera* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    // Only remembered, not returned, since a tagged camera may still follow in the list.
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> CameraRegistry::All() const {
  std::vector<Camera*> out;
  for (const auto& ref : cameras_)
    if (Camera* c = ref.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

}  // namespace engine

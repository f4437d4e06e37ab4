#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/physics/Ray.hpp"

namespace engine {

class World;

// A view of the scene: it looks along its transform's forward axis with its up axis up.
// Viewport coordinates run from (0, 0) at the bottom-left to (1, 1) at the top-right; screen
// coordinates are pixels of Screen with the same origin. In both, z is the depth in world units
// in front of the camera (negative behind it).
class Camera : public Behaviour {
 public:
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the view's height, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float aspectOverride = 0;  // width over height; 0 takes the screen's
  COILFIRE_FIELDS(Camera, orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane, aspectOverride)

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // Rays start on the near plane; z of the point is ignored.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  // The matrices behind WorldToViewportPoint, for a drawing backend: world to the camera's space
  // (+Z ahead), and the camera's space to clip space (x, y and z in -1 … 1, near to far).
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  // Inside the view volume: between the clip planes and within the viewport.
  bool IsPointInView(const Vector3& world) const;

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  // Half-extents of the view at depth 1 (perspective) or at any depth (orthographic).
  Vector2 HalfExtent() const;
};

// The enabled cameras of a world, in the order they were enabled.
class CameraRegistry {
 public:
  explicit CameraRegistry(World&) {}
  void Add(Camera& camera);
  void Remove(Camera& camera);
  Camera* Main() const;
  std::vector<Camera*> All() const;

 private:
  std::vector<Ref<Camera>> cameras_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

class World;
class GameObject;

struct LensSettings {
  float fieldOfView = 60;      // vertical degrees, for perspective cameras
  float orthographicSize = 5;  // for orthographic cameras
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  COILFIRE_FIELDS(LensSettings, fieldOfView, orthographicSize, nearClipPlane, farClipPlane)
};

// Where a camera is and how it sees.
struct CameraState {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  LensSettings lens;
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

// A view of the camera rig. The camera's brain shows the enabled one with the highest priority
// (the most recently enabled wins a tie). It follows a target at a world-space offset and turns
// to look at another; without them it stays where its own transform is.
class VirtualCamera : public Behaviour {
 public:
  int priority = 10;
  LensSettings lens;
  Vector3 followOffset{0, 0, -10};
  Vector3 lookAtOffset{0, 0, 0};
  COILFIRE_FIELDS(VirtualCamera, priority, lens, followOffset, lookAtOffset)

  void SetFollow(Transform* target);
  Transform* follow() const;
  void SetLookAt(Transform* target);
  Transform* lookAt() const;

  // Moves its own transform after its targets and returns what it shows.
  CameraState UpdateCameraState();
  CameraState State() const;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class CameraRig;
  Ref<GameObject> follow_;
  Ref<GameObject> lookAt_;
  std::uint64_t activationOrder_ = 0;
};

// The enabled virtual cameras of a world.
class CameraRig {
 public:
  explicit CameraRig(World&) {}
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  // The live choice: highest priority, then most recently enabled.
  VirtualCamera* Highest() const;
  std::vector<VirtualCamera*> All() const;

 private:
  std::vector<Ref<VirtualCamera>> cameras_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine

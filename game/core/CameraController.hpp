#pragma once

#include <map>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Math.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace engine {
class Camera;
class Component;
}  // namespace engine

namespace game {

enum class CameraType { None = 0, Menu = 1, Gameplay = 2, EndGame = 3, Segment = 4, NextStage = 5 };

// A view of the camera rig with the type it stands for.
struct VirtualCameraBehaviour {
  CameraType cameraType = CameraType::None;
  engine::Ref<engine::VirtualCamera> virtualCamera;
  CameraType GetCameraType() const { return cameraType; }
  engine::VirtualCamera* VirtualCamera() const { return virtualCamera.Get(); }
};

// Switches the rig's views by type, points the segment view, plays the shakes and answers
// whether a point is on screen.
class CameraController : public Singleton<CameraController> {
 public:
  static constexpr int ACTIVE_CAMERA_PRIORITY = 100;
  static constexpr int UNACTIVE_CAMERA_PRIORITY = 0;

  std::vector<VirtualCameraBehaviour> virtualCameras;
  engine::Ref<engine::ImpulseSource> shakeSegmentDeath;
  engine::Ref<engine::ImpulseSource> shakeSnakeDeath;

  static float ForceShakeSegmentDeath() { return forceShakeSegmentDeath; }
  static float ForceShakeSnakeDeath() { return forceShakeSnakeDeath; }
  static const VirtualCameraBehaviour* ActiveVirtualCamera();

  // Links the views' types to their places (again for each controller that registers) and makes
  // the menu view live.
  void Register();

  static void EnableCamera(CameraType type);
  static engine::VirtualCamera* GetCamera(CameraType type);
  static engine::Task<void> FocusOnSegment(engine::Component* segment, float seconds);
  // The segment view on the dead snake's head, its shake, then the end-game view.
  static void PlaySnakeDeath(engine::Component* segment);
  static void ShakeSegmentDeath(float delay);
  static void ShakeSnakeDeath();
  static void ShakeCamera(engine::ImpulseSource* source, float force, float delay);
  // In the main camera's viewport with `offset` (a fraction of the view) on every side.
  static bool IsObjectInView(const engine::Vector3& position, float offset);

  void Awake() override;

 private:
  static engine::Task<void> SnakeDied(engine::Component* segment);
  // Started as a task of `source`, so a source gone before its delay shakes nothing.
  static void ShakeLater(engine::ImpulseSource& source, float force, float delay);
  static engine::Task<void> ShakeAfter(engine::ImpulseSource* source, float force, float delay);

  static constexpr float forceShakeSegmentDeath = 0.3f;
  static constexpr float forceShakeSnakeDeath = 1;

  std::map<CameraType, int> virtualCamerasLink;
  int activeIndex_ = -1;
};

}  // namespace game

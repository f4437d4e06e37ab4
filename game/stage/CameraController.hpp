#pragma once

#include "engine/camera/Impulse.hpp"
#include "engine/core/Math.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace game {

// The camera rig's game side: shakes and view tests.
class CameraController : public Singleton<CameraController> {
 public:
  engine::Ref<engine::ImpulseSource> impulseSegmentDeath;

  // The small shake of a dying segment.
  static void ShakeSegmentDeath(float delay);
  // Inside the main camera's view with `margin` (a fraction of the view) on every side. Without a
  // main camera everything counts as in view, so nothing is culled by mistake.
  static bool IsObjectInView(const engine::Vector3& position, float margin);
};

}  // namespace game

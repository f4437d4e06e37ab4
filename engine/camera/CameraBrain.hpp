#pragma once

#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

struct CameraBlendDefinition {
  enum class Style { Cut = 0, EaseInOut = 1, Linear = 2 };
  Style style = Style::EaseInOut;
  float time = 2;  // seconds
  COILFIRE_FIELDS(CameraBlendDefinition, style, time)
};
COILFIRE_ENUM_NAMES(CameraBlendDefinition::Style, Cut, EaseInOut, Linear)

// Sits on the real camera. Each LateUpdate it picks the live virtual camera (CameraRig::Highest)
// and moves the camera to it, blending over defaultBlend when the live one changes; then it adds
// the shake of an ImpulseListener on the same object.
class CameraBrain : public Behaviour {
 public:
  CameraBlendDefinition defaultBlend;
  COILFIRE_FIELDS(CameraBrain, defaultBlend)

  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blending_; }
  // 0..1 through the current blend (eased); 1 when not blending.
  float blendWeight() const { return blending_ ? weight_ : 1.0f; }
  bool IsLive(const VirtualCamera* camera) const { return camera && camera == active_.Get(); }
  // What the camera shows, before the shake.
  const CameraState& currentState() const { return output_; }

  // Raised when the live virtual camera changes: (incoming, outgoing); either may be null.
  Event<VirtualCamera*, VirtualCamera*> cameraActivated;

  void LateUpdate() override;

 private:
  void Apply(const CameraState& state, const Vector3& shake);
  CameraState Own() const;

  Ref<VirtualCamera> active_;
  bool hasActive_ = false;  // something was live before (a lost camera still counts)
  bool blending_ = false;
  float elapsed_ = 0;
  float weight_ = 1;
  CameraState from_;
  CameraState output_;
  Vector3 lastShake_{0, 0, 0};
};

}  // namespace engine

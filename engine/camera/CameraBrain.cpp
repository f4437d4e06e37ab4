/*
 * Drives the camera's transform and lens from the live virtual camera in each LateUpdate. When the
 * live camera changes, the current output is stored as the start of a blend, which then runs
 * towards the new camera's state as it is recomputed every frame. Shake is added only when the
 * result is applied, so output_ holds the steady view that a later blend starts from.
 */
#include "engine/camera/CameraBrain.hpp"

#include <algorithm>

#include "engine/camera/Camera.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {
float Ease(CameraBlendDefinition::Style style, float t) {
  switch (style) {
    case CameraBlendDefinition::Style::Linear:
      return t;
    case CameraBlendDefinition::Style::EaseInOut:
      // Starts and ends with no speed: t = 0.25 gives 0.156, 0.5 gives 0.5 and 0.75 gives 0.844.
      return t * t * (3 - 2 * t);
    case CameraBlendDefinition::Style::Cut:
      return 1;
  }
  return t;
}
}  // namespace

CameraState CameraBrain::Own() const {
  // The transform still contains the last shake; without taking it off, an idle camera would drift
  // as shakes pile up.
  CameraState s{transform().position() - lastShake_, transform().rotation(), {}};
  if (const Camera* c = GetComponent<Camera>()) {
    s.lens = {c->fieldOfView, c->orthographicSize, c->nearClipPlane, c->farClipPlane};
  }
  return s;
}

void CameraBrain::LateUpdate() {
  const float dt = world().time().deltaTime;
  VirtualCamera* best = world().Service<CameraRig>().Highest();
  VirtualCamera* outgoing = active_.Get();
  // A live camera that was destroyed already reads as null, equal to a null best, so hasActive_ is
  // what reveals the loss.
  const bool changed = best != outgoing || (!best && hasActive_);
  if (changed) {
    const CameraState shown = hasActive_ ? output_ : Own();
    const bool blend =
        hasActive_ && best && defaultBlend.style != CameraBlendDefinition::Style::Cut && defaultBlend.time > 0;
    // Blending from what is on screen now also covers a switch in the middle of a blend.
    from_ = shown;
    blending_ = blend;
    elapsed_ = 0;
    weight_ = blend ? 0.0f : 1.0f;
    active_.Reset(best);
    hasActive_ = best != nullptr;
    // A handler may destroy this brain; the reference then turns null and no member is touched
    // afterwards.
    const Ref<CameraBrain> self(this);
    cameraActivated.Raise(best, outgoing);
    if (!self) return;
    // Read again, because a handler may also have destroyed the incoming camera.
    best = active_.Get();
  }

  if (!best) {
    output_ = Own();  // nothing live: the camera stays where it is
  } else {
    const CameraState target = best->UpdateCameraState();
    if (blending_) {
      elapsed_ += dt;
      const float t = std::clamp(elapsed_ / defaultBlend.time, 0.0f, 1.0f);
      weight_ = Ease(defaultBlend.style, t);
      output_ = CameraState::Lerp(from_, target, weight_);
      if (t >= 1) {
        blending_ = false;
        weight_ = 1;
      }
    } else {
      output_ = target;
    }
  }
  Vector3 shake{0, 0, 0};
  if (const auto* listener = GetComponent<ImpulseListener>(); listener && listener->isActiveAndEnabled())
    shake = listener->Displacement();
  Apply(output_, shake);
}

void CameraBrain::Apply(const CameraState& state, const Vector3& shake) {
  transform().SetPosition(state.position + shake);
  transform().SetRotation(state.rotation);
  lastShake_ = shake;
  if (Camera* c = GetComponent<Camera>()) {
    c->fieldOfView = state.lens.fieldOfView;
    c->orthographicSize = state.lens.orthographicSize;
    c->nearClipPlane = state.lens.nearClipPlane;
    c->farClipPlane = state.lens.farClipPlane;
  }
}

}  // namespace engine

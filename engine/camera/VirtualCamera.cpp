/*
 * Places virtual cameras and chooses the live one. CameraRig holds the enabled cameras, and
 * Highest picks among them by priority and then by how recently they were enabled.
 * UpdateCameraState moves a camera to its targets before reporting its state, while State reports
 * without moving it. CameraState::Lerp mixes two such states for a blend.
 */
#include "engine/camera/VirtualCamera.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState out;
  out.position = a.position + (b.position - a.position) * t;
  // Slerp turns at an even rate along the shorter arc, which mixing the components one by one
  // would not.
  out.rotation = glm::slerp(a.rotation, b.rotation, t);
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  out.lens.fieldOfView = mix(a.lens.fieldOfView, b.lens.fieldOfView);
  out.lens.orthographicSize = mix(a.lens.orthographicSize, b.lens.orthographicSize);
  out.lens.nearClipPlane = mix(a.lens.nearClipPlane, b.lens.nearClipPlane);
  out.lens.farClipPlane = mix(a.lens.farClipPlane, b.lens.farClipPlane);
  return out;
}

void VirtualCamera::SetFollow(Transform* target) { follow_.Reset(target ? &target->gameObject() : nullptr); }
// The reference is checked on each call, so without a target the camera keeps the position it has.
Transform* VirtualCamera::follow() const { return follow_ ? &follow_->transform() : nullptr; }
void VirtualCamera::SetLookAt(Transform* target) { lookAt_.Reset(target ? &target->gameObject() : nullptr); }
Transform* VirtualCamera::lookAt() const { return lookAt_ ? &lookAt_->transform() : nullptr; }

CameraState VirtualCamera::UpdateCameraState() {
  // Moving comes before aiming, since LookAt depends on the camera's position; the other order
  // would aim from the previous place. The offset is in world axes and does not turn with the
  // target.
  if (Transform* f = follow()) transform().SetPosition(f->position() + followOffset);
  if (Transform* l = lookAt()) transform().LookAt(l->position() + lookAtOffset);
  return State();
}

CameraState VirtualCamera::State() const { return {transform().position(), transform().rotation(), lens}; }

void VirtualCamera::OnEnable() { world().Service<CameraRig>().Add(*this); }
void VirtualCamera::OnDisable() {
  if (auto* rig = world().FindService<CameraRig>()) rig->Remove(*this);
}

void CameraRig::Add(VirtualCamera& camera) {
  Remove(camera);
  // Each Add takes a new, higher number, so a camera that is enabled again wins ties against those
  // enabled before it.
  camera.activationOrder_ = ++nextOrder_;
  cameras_.emplace_back(&camera);
}

void CameraRig::Remove(VirtualCamera& camera) {
  std::erase_if(cameras_, [&](const Ref<VirtualCamera>& c) { return !c || c.Get() == &camera; });
}

// With priorities 10, 20 and 20 enabled in that order, the third wins: it ties with the second and
// is newer. The result is null when no camera is active.
VirtualCamera* CameraRig::Highest() const {
  VirtualCamera* best = nullptr;
  for (const auto& ref : cameras_) {
    VirtualCamera* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder_ > best->activationOrder_))
      best = c;
  }
  return best;
}

std::vector<VirtualCamera*> CameraRig::All() const {
  std::vector<VirtualCamera*> out;
  for (const auto& ref : cameras_)
    if (VirtualCamera* c = ref.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

}  // namespace engine

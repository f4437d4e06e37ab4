/*
 * Switches between virtual cameras by priority and plays the shakes and the death sequence.
 * Register maps each camera type to its index, and EnableCamera uses that map to move the active
 * priority and activeIndex_ together. The static methods that need the controller look it up
 * through Instance() on each call.
 */
#include "game/core/CameraController.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

// The base Awake runs first because the check depends on the instance it settles; a controller
// that is not the instance registers nothing.
void CameraController::Awake() {
  Singleton<CameraController>::Awake();
  if (Instance() == this) Register();
}

void CameraController::Register() {
  // A new controller's views may sit at other places than the last one's.
  virtualCamerasLink.clear();
  // With no active index, EnableCamera cannot return early for a matching type and sets the
  // priorities afresh.
  activeIndex_ = -1;
  // emplace keeps the first index of a repeated type, the same view that GetCamera finds.
  for (int i = 0; i < static_cast<int>(virtualCameras.size()); ++i)
    virtualCamerasLink.emplace(virtualCameras[static_cast<std::size_t>(i)].cameraType, i);
  EnableCamera(CameraType::Menu);
}

const VirtualCameraBehaviour* CameraController::ActiveVirtualCamera() {
  CameraController* c = Instance();
  if (!c || c->activeIndex_ < 0 || c->activeIndex_ >= static_cast<int>(c->virtualCameras.size())) return nullptr;
  return &c->virtualCameras[static_cast<std::size_t>(c->activeIndex_)];
}

// An unknown type leaves the current view active, and asking for the active type changes nothing.
void CameraController::EnableCamera(CameraType type) {
  CameraController* c = Instance();
  if (!c || c->virtualCameras.empty()) return;
  const VirtualCameraBehaviour* active = ActiveVirtualCamera();
  if (active && active->cameraType == type) return;
  auto link = c->virtualCamerasLink.find(type);
  if (link == c->virtualCamerasLink.end() || link->second >= static_cast<int>(c->virtualCameras.size())) return;
  // Every view is lowered before one is raised, so no two keep the active priority.
  for (auto& v : c->virtualCameras)
    if (engine::VirtualCamera* cam = v.VirtualCamera()) cam->priority = UNACTIVE_CAMERA_PRIORITY;
  c->activeIndex_ = link->second;
  if (engine::VirtualCamera* cam = c->virtualCameras[static_cast<std::size_t>(c->activeIndex_)].VirtualCamera())
    cam->priority = ACTIVE_CAMERA_PRIORITY;
}

engine::VirtualCamera* CameraController::GetCamera(CameraType type) {
  CameraController* c = Instance();
  if (!c) return nullptr;
  for (const auto& v : c->virtualCameras)
    if (v.cameraType == type) return v.VirtualCamera();
  return nullptr;
}

// The target is set before the switch. With a null segment the view still switches, keeping the
// look-at it had, and the wait runs in either case.
engine::Task<void> CameraController::FocusOnSegment(engine::Component* segment, float seconds) {
  if (engine::VirtualCamera* view = GetCamera(CameraType::Segment); view && segment)
    view->SetLookAt(&segment->transform());
  EnableCamera(CameraType::Segment);
  co_await engine::Delay(seconds);
}

void CameraController::PlaySnakeDeath(engine::Component* segment) {
  if (CameraController* c = Instance()) c->StartTask([segment] { return SnakeDied(segment); });
}

// The shake comes at 0.5 seconds and the end view at 2.5, counted from the start. The segment is
// used only before the first wait.
engine::Task<void> CameraController::SnakeDied(engine::Component* segment) {
  co_await FocusOnSegment(segment, 0.5f);
  ShakeSnakeDeath();
  co_await engine::Delay(2.0);
  EnableCamera(CameraType::EndGame);
}

void CameraController::ShakeSegmentDeath(float delay) {
  CameraController* c = Instance();
  if (!c) return;
  if (engine::ImpulseSource* s = c->shakeSegmentDeath.Get()) ShakeLater(*s, forceShakeSegmentDeath, delay);
}

void CameraController::ShakeSnakeDeath() {
  CameraController* c = Instance();
  if (!c) return;
  if (engine::ImpulseSource* s = c->shakeSnakeDeath.Get()) s->GenerateImpulse(forceShakeSnakeDeath);
}

void CameraController::ShakeCamera(engine::ImpulseSource* source, float force, float delay) {
  if (!source) return;
  ShakeLater(*source, force, delay);
}

void CameraController::ShakeLater(engine::ImpulseSource& source, float force, float delay) {
  // The values go in as parameters, so the coroutine keeps its own copies and does not depend on
  // the lambda's captures.
  source.StartTask([s = &source, force, delay] { return ShakeAfter(s, force, delay); });
}

engine::Task<void> CameraController::ShakeAfter(engine::ImpulseSource* source, float force, float delay) {
  if (delay > 0) co_await engine::Delay(delay);
  source->GenerateImpulse(force);
}

// The offset widens the 0..1 viewport on each side: 0.1 accepts x and y between -0.1 and 1.1,
// bounds excluded. A negative z is behind the camera, and without a main camera everything counts
// as in view.
bool CameraController::IsObjectInView(const engine::Vector3& position, float offset) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return true;
  const engine::Vector3 v = camera->WorldToViewportPoint(position);
  return v.z >= 0 && v.x > -offset && v.x < 1 + offset && v.y > -offset && v.y < 1 + offset;
}

}  // namespace game

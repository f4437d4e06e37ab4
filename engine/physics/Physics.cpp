/*
 * Forwards each static call to the PhysicsWorld of the current world and keeps no state of its
 * own. The Ray overloads unpack the ray and end in the same calls as the origin and direction
 * forms. Directions need not be unit length, since PhysicsWorld normalizes them.
 */
#include "engine/physics/Physics.hpp"

#include "engine/core/World.hpp"

namespace engine {
namespace {
// Looked up on every call: a kept reference would still point at the earlier world after the
// current one changes.
PhysicsWorld& Current() { return World::Current().Service<PhysicsWorld>(); }
}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              bool includeTriggers) {
  return Current().OverlapSphere(center, radius, layerMask, includeTriggers);
}

// Stops at the first overlap, so it does less work than OverlapSphere when only a yes or no is
// needed.
bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, bool includeTriggers) {
  return Current().CheckSphere(center, radius, layerMask, includeTriggers);
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask, bool includeTriggers) {
  return Current().Raycast(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, bool includeTriggers) {
  return Current().Raycast(ray.origin, ray.direction, maxDistance, layerMask, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, bool includeTriggers) {
  return Current().RaycastAll(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool includeTriggers) {
  return Current().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, includeTriggers);
}

// A negative radius counts as 0; one that is not finite gives no hit.
std::optional<RaycastHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, int layerMask, bool includeTriggers) {
  return Current().SphereCast(origin, radius, direction, maxDistance, layerMask, includeTriggers);
}

// Contacts already open between the two layers end at the next step, with their exit callbacks. An
// invalid layer is logged and changes nothing.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return Current().GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace engine

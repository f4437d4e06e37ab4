/*
 * Gives callers the current world's physics without a PhysicsWorld reference. Queries default to
 * their widest reach, with unlimited distance, every layer and triggers included, and callers
 * narrow them through the trailing arguments. The layer collision settings instead persist in that
 * world and govern contacts; queries ignore them and filter by layerMask alone.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

// Static forms of the physics queries and settings; they act on World::Current()'s PhysicsWorld.
// Returned collider pointers are valid for the current frame only.
struct Physics {
  static constexpr float kInfinity = PhysicsWorld::kInfinity;
  // Masks hold one bit per layer, not a layer number: layer 3 is mask 8, while passing 3 selects
  // layers 0 and 1.
  static constexpr int kAllLayers = -1;

  // Results follow the order of the body list, not distance, and that order can change when a
  // collider leaves.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                                              bool includeTriggers = true);
  static bool CheckSphere(const Vector3& center, float radius, int layerMask = kAllLayers, bool includeTriggers = true);
  // Returns the nearest hit, or nullopt for a zero direction or a negative maxDistance as well as
  // for a miss.
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = kInfinity, int layerMask = kAllLayers,
                                           bool includeTriggers = true);
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                                           bool includeTriggers = true);
  // Hits come sorted nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, int layerMask = kAllLayers,
                                            bool includeTriggers = true);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                                            bool includeTriggers = true);
  static std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance = kInfinity, int layerMask = kAllLayers,
                                              bool includeTriggers = true);

  // Works both ways round, and layerA may equal layerB to keep a layer from meeting itself.
  // Passing false lets the pair meet again.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  // Also false when either layer is outside 0..31.
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine

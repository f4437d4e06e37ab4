/*
 * Builds world-space shapes from a collider's local numbers and answers queries about that one
 * collider from them. Every query makes its shape anew from the transform's current values, so it
 * doesn't wait for a physics step. The static Shape functions use just their two arguments, which
 * lets the step call them by pointer. Enabling and disabling move the collider in and out of its
 * world's PhysicsWorld.
 */
#include "engine/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// The derived part is already destroyed here, so false ends the contacts without delivering exits.
Collider::~Collider() {
  // Colliders leave in OnDisable; this only guards against a world that skipped it.
  if (physics_) physics_->Unregister(*this, false);
}

void Collider::OnEnable() { world().Service<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(*this, true);
}

float Collider::MaxAbs(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Bounds Collider::bounds() const { return shapes::BoundsOf(WorldShape()); }

int Collider::layer() const { return gameObject().layer(); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

Vector3 Collider::ClosestPoint(const Vector3& position) const { return shapes::ClosestPoint(WorldShape(), position); }

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
  // A squared length below 1e-12 leaves no usable direction; normalizing a zero vector would give
  // NaN.
  if (glm::dot(ray.direction, ray.direction) < 1e-12f) return std::nullopt;
  const auto hit = shapes::Raycast(WorldShape(), ray.origin, glm::normalize(ray.direction), maxDistance);
  if (!hit) return std::nullopt;
  return RaycastHit{hit->point, hit->normal, hit->distance, const_cast<Collider*>(this)};
}

namespace {
Vector3 Place(const Transform::WorldValues& w, const Vector3& local) { return Vector3(w.toWorld * Vector4(local, 1)); }

// Local numbers as LocalShape() lays them out: centre first, then the sizes.
Vector3 Center(const Collider::ShapeNumbers& n) { return {n[0], n[1], n[2]}; }
}  // namespace

shapes::WorldShape SphereCollider::Shape(const ShapeNumbers& n, const Transform::WorldValues& w) {
  // The largest scale keeps it a sphere: radius 0.5 under scale (1, 3, 2) becomes 1.5.
  return shapes::WorldShape::Sphere(Place(w, Center(n)), std::abs(n[3]) * MaxAbs(w.lossyScale));
}

shapes::WorldShape BoxCollider::Shape(const ShapeNumbers& n, const Transform::WorldValues& w) {
  return shapes::WorldShape::Box(Place(w, Center(n)), w.rotation, Vector3(n[3], n[4], n[5]) * w.lossyScale * 0.5f);
}

shapes::WorldShape CapsuleCollider::Shape(const ShapeNumbers& n, const Transform::WorldValues& w) {
  // The direction is a whole number kept as a float; clamped before it is made an int again.
  const int axis = n[5] <= 0 ? 0 : n[5] >= 2 ? 2 : static_cast<int>(n[5]);
  const Vector3 scale = glm::abs(w.lossyScale);
  // The two axes across the capsule set its thickness: for axis 1 they are 2 and 0.
  const float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::abs(n[3]) * radial;
  // Height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5 each way. When the
  // height is under the diameter this is 0, and the capsule becomes a sphere.
  const float halfSegment = std::max(0.0f, std::abs(n[4]) * scale[axis] * 0.5f - r);
  Vector3 local(0);
  local[axis] = 1;
  const Vector3 dir = w.rotation * local;
  const Vector3 c = Place(w, Center(n));
  return shapes::WorldShape::Capsule(c - dir * halfSegment, c + dir * halfSegment, r);
}

}  // namespace engine

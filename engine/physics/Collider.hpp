#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/BodiesEpoch.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Bounds.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/physics/Shapes.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// What a ray or sphere cast struck. The collider pointer is valid for the current frame only;
// keep a Ref<Collider> to hold on to it.
struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;

  Transform* transform() const;
  GameObject* gameObject() const;
};

// A number a collider's body is made from. It reads as a plain value; writing a new one tells the
// physics step that a body changed, so that a step with nothing changed can skip every body.
template <class T>
class BodyNumber {
 public:
  BodyNumber(const T& value = T()) : value_(value) {}  // NOLINT: implicit
  BodyNumber(const BodyNumber&) = default;
  BodyNumber& operator=(const T& value) {
    if (!(value == value_)) {
      value_ = value;
      detail::NoteBodyNumbersChanged();
    }
    return *this;
  }
  BodyNumber& operator=(const BodyNumber& other) { return *this = other.value_; }
  operator const T&() const { return value_; }  // NOLINT: implicit
  const T& get() const { return value_; }

 private:
  T value_;
};

// A trigger or solid volume following its object's transform (world position, rotation, lossy
// scale). It takes part in contacts and queries while active and enabled: it joins its world's
// PhysicsWorld when enabled and leaves it when disabled or destroyed.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  BodyNumber<bool> isTrigger = false;

  // The world-space axis-aligned box around the shape as the transform stands now.
  Bounds bounds() const;
  int layer() const;
  Rigidbody* attachedRigidbody() const;
  // The point of the collider nearest to position (position itself when inside).
  Vector3 ClosestPoint(const Vector3& position) const;
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity()) const;

  // The shape in world space as the transform stands now.
  shapes::WorldShape WorldShape() const { return WorldShapeAt(transform().worldValues()); }
  // The same from world values already brought up to date (the transform's worldValues()).
  shapes::WorldShape WorldShapeAt(const Transform::WorldValues& w) const { return MakeShape()(LocalShape(), w); }
  // The shape's own numbers (centre, sizes, axis), so the physics step can tell whether the
  // shape it keeps is still the one these give.
  using ShapeNumbers = std::array<float, 8>;
  virtual ShapeNumbers LocalShape() const = 0;
  // What makes the world shape from those numbers: the physics step keeps the numbers and makes
  // the shapes of moved bodies without visiting the collider.
  using ShapeMaker = shapes::WorldShape (*)(const ShapeNumbers& local, const Transform::WorldValues& w);
  virtual ShapeMaker MakeShape() const = 0;

  bool WantsUpdate() const final { return false; }
  void OnEnable() final;
  void OnDisable() final;
  // Contacts go to the object's scripts; the collider itself has nothing to do with them.
  void OnTriggerEnter(Collider&) final {}
  void OnTriggerStay(Collider&) final {}
  void OnTriggerExit(Collider&) final {}

 protected:
  Collider() = default;
  // Largest absolute lossy-scale component, for radii.
  static float MaxAbs(const Vector3& v);

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;  // set while registered
  int body_ = -1;                    // slot in the physics world's body list
  std::uint32_t serial_ = 0;         // registration number, unique per registration
  int firstContact_ = -1;            // head of this collider's contact list
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float r, const Vector3& c = Vector3(0)) : center(c), radius(r) {}
  static shapes::WorldShape Shape(const ShapeNumbers& local, const Transform::WorldValues& w);
  ShapeMaker MakeShape() const override { return &Shape; }
  ShapeNumbers LocalShape() const override { return {center.get().x, center.get().y, center.get().z, radius}; }

  BodyNumber<Vector3> center = Vector3(0);
  BodyNumber<float> radius = 0.5f;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& s, const Vector3& c = Vector3(0)) : center(c), size(s) {}
  static shapes::WorldShape Shape(const ShapeNumbers& local, const Transform::WorldValues& w);
  ShapeMaker MakeShape() const override { return &Shape; }
  ShapeNumbers LocalShape() const override {
    const Vector3& c = center;
    const Vector3& s = size;
    return {c.x, c.y, c.z, s.x, s.y, s.z};
  }

  BodyNumber<Vector3> center = Vector3(0);
  BodyNumber<Vector3> size = Vector3(1, 1, 1);
};

// A cylinder with hemispherical ends; height is end to end, along the local axis direction
// (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float r, float h, int axis = 1, const Vector3& c = Vector3(0))
      : center(c), radius(r), height(h), direction(axis) {}
  static shapes::WorldShape Shape(const ShapeNumbers& local, const Transform::WorldValues& w);
  ShapeMaker MakeShape() const override { return &Shape; }
  ShapeNumbers LocalShape() const override {
    const Vector3& c = center;
    return {c.x, c.y, c.z, radius, height, static_cast<float>(direction.get())};
  }

  BodyNumber<Vector3> center = Vector3(0);
  BodyNumber<float> radius = 0.5f;
  BodyNumber<float> height = 2.0f;
  BodyNumber<int> direction = 1;
};

}  // namespace engine

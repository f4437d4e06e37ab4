#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

// Marks an object as a moving body. Contacts need no rigid body here (any pair with a trigger
// touches) and nothing is simulated: moves go straight to the transform.
class Rigidbody final : public Component {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  Vector3 velocity{0};

  Vector3 position() const { return transform().position(); }
  Quaternion rotation() const { return transform().rotation(); }
  void MovePosition(const Vector3& p) { transform().SetPosition(p); }
  void MoveRotation(const Quaternion& q) { transform().SetRotation(q); }

  bool WantsUpdate() const override { return false; }
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/ObjectPool.hpp"

namespace engine {

class GameObject;

// Position, rotation and scale relative to a parent. World values are cached: a write to the local
// values (or a new parent) marks the transform and everything below it changed, and a read
// recomputes only the levels so marked. A transform nobody moved answers from its cache at once.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  const PooledVector<Transform*>& children() const { return children_; }
  // A copy, to walk while the children may change.
  std::vector<Transform*> ChildrenCopy() const { return {children_.begin(), children_.end()}; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* root();
  Transform* Find(std::string_view childName) const;  // direct child by name, or a path "a/b"
  bool IsChildOf(const Transform& other) const;

  void SetParent(Transform* parent, bool worldPositionStays = true);

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  // Both at once, with one look at the parent.
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& f);

  // The world values together, brought up to date with one look up the parent chain: for
  // readers that need several of them at once.
  struct WorldValues {
    std::uint64_t stamp = 0;  // 0: not made yet; unique to each making
    Matrix4 toWorld{1};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 lossyScale{1};
    std::uint64_t inverseStamp = 0;  // the stamp toLocal was made for (made on demand: use InverseTransformPoint)
    Matrix4 toLocal{1};
    Quaternion inverseRotation{1, 0, 0, 0};  // made with toLocal
  };
  // Its stamp changes whenever the world values change (a number never given twice), so a cache
  // of something made from them can tell whether it is stale.
  const WorldValues& worldValues() const { return Cached(); }

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

  void Translate(const Vector3& delta) { SetPosition(position() + delta); }
  void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }
  void LookAt(const Vector3& target, const Vector3& worldUp = Up());

 private:
  friend class GameObject;
  friend class World;
  friend class PhysicsWorld;
  const WorldValues& Cached() const { return changed_ ? Recompute() : cache_; }
  const Matrix4& ToLocal() const;
  // ToLocal once Cached() has just brought this transform and its parents up to date.
  const Matrix4& ToLocalOfCached() const;
  const WorldValues& Recompute() const;
  // Marks this transform and the ones below it as needing new world values. A changed transform's
  // descendants are all changed already, so the walk stops at the first one it finds marked.
  void MarkChanged();

  // What a move and the next read of the world values touch comes first, so that they share as
  // few cache lines as they can; the inverse, made on demand, comes last.
  GameObject* owner_;
  Transform* parent_ = nullptr;
  PooledVector<Transform*> children_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  mutable bool changed_ = true;
  // How many physics bodies follow this transform: their moves must reach detail::bodiesEpoch.
  std::uint16_t bodies_ = 0;
  mutable WorldValues cache_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

// Position, rotation and scale relative to a parent. World values are cached: each transform keeps
// its world matrix with the local values and the parent's cache stamp it was made from, so a read
// recomputes only the levels whose local values changed (or below which a parent changed). The
// local fields stay plain fields; a write to them is seen at the next read, never stale.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* root();
  Transform* Find(std::string_view childName) const;  // direct child by name, or a path "a/b"
  bool IsChildOf(const Transform& other) const;

  void SetParent(Transform* parent, bool worldPositionStays = true);

  Vector3 localPosition = {0, 0, 0};
  Quaternion localRotation = {1, 0, 0, 0};
  Vector3 localScale = {1, 1, 1};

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
    Vector3 localPosition{0};  // the local values the world ones were made from
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1};
    std::uint64_t parentStamp = 0;
    std::uint64_t stamp = 0;         // 0: not made yet; unique to each making
    std::uint64_t steadyMark = 0;    // the SteadyScope it was last checked in
    std::uint64_t inverseStamp = 0;  // the stamp toLocal was made for (made on demand: use InverseTransformPoint)
    // What a check and the usual reads touch comes first, side by side.
    Matrix4 toWorld{1};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 lossyScale{1};
    Matrix4 toLocal{1};
  };
  // Its stamp changes whenever the world values change (a number never given twice), so a cache
  // of something made from them can tell whether it is stale.
  const WorldValues& worldValues() const { return Cached(); }

  // For engine passes that read many transforms and run no game code meanwhile (the physics
  // step's shaping of its bodies): while a scope is open each transform is checked against its
  // local values and its parents once, not at every read. Nothing may write a transform's local
  // values while one is open.
  class SteadyScope {
   public:
    SteadyScope();
    ~SteadyScope();
    SteadyScope(const SteadyScope&) = delete;
    SteadyScope& operator=(const SteadyScope&) = delete;
  };

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

  void Translate(const Vector3& delta) { SetPosition(position() + delta); }
  void Rotate(const Vector3& eulerDegrees) { localRotation = localRotation * Euler(eulerDegrees); }
  void LookAt(const Vector3& target, const Vector3& worldUp = Up());

 private:
  friend class GameObject;
  friend class World;
  const WorldValues& Cached() const;
  const Matrix4& ToLocal() const;
  // ToLocal once Cached() has just brought this transform and its parents up to date.
  const Matrix4& ToLocalOfCached() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable WorldValues cache_;
};

}  // namespace engine

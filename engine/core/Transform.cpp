/*
 * Keeps a tree of local positions, rotations and scales and works out world values on demand. The
 * local setters store a value and let MarkChanged flag the subtree; Recompute later rebuilds a
 * transform from its parent's cached values and clears its flag. World setters convert into the
 * parent's space and end in the local setters. Inverse matrices are built separately, only when
 * asked for, and a stamp tells whether one still belongs to the current world matrix.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/BodiesEpoch.hpp"
#include "engine/core/ComponentsEpoch.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The list is one shorter here, so the index counts places without this transform: in A B C,
  // moving A to 1 gives B A C. Too large an index puts it last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() == head) {
      if (slash == std::string_view::npos) return c;
      // Siblings may share a name. For "arm/hand", an arm without a hand does not end the search;
      // the next arm is tried.
      if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts a transform as its own child, so this also refuses making it its own parent.
  // A loop would keep root() and IsChildOf from ending.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("SetParent: '", owner_->name(), "' cannot become a child of its own descendant '",
               parent->gameObject().name(), "'");
    return;
  }
  // World values are read before the link changes; afterwards they would come out relative to the
  // new parent.
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  ++detail::hierarchyEpoch;
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  MarkChanged();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // World scale 6 under a parent of scale 2 gives a local 3. An axis the parent flattens to 0
    // gets 0 instead of a division by zero.
    SetLocalScale({ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0});
  }
  owner_->UpdateActiveInHierarchy();
}

namespace {
std::uint64_t g_lastStamp = 0;

// The rows of a rectangle's inverse: unscale (an axis of scale 0 maps to 0), unrotate, untranslate.
Matrix4 InverseLocal(const Vector3& p, const Quaternion& q, const Vector3& s) {
  const Vector3 inv{s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
  const glm::mat3 r = glm::mat3_cast(glm::inverse(q));
  Matrix4 m(1);
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) m[c][row] = r[c][row] * inv[row];
  // Picked so that p maps to the origin: with p.x = 5, scale 2 and no rotation, this is -2.5, and
  // a point at x = 7 maps to 3.5 - 2.5 = 1.
  const Vector3 t = -(glm::mat3(m) * p);
  m[3] = Vector4(t, 1);
  return m;
}
}  // namespace

void Transform::MarkChanged() {
  // Stopping here relies on everything below a changed transform being marked already. Recompute
  // keeps that true by going through the parent's Cached before clearing its own flag, and
  // SetParent by marking the moved subtree. Repeated moves between reads thus walk the subtree
  // once.
  if (changed_) return;
  changed_ = true;
  if (bodies_) ++detail::bodiesEpoch;
  for (Transform* c : children_) c->MarkChanged();
}

// Writing the value a transform already has changes nothing below it.
void Transform::SetLocalPosition(const Vector3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  if (q == localRotation_) return;
  localRotation_ = q;
  MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  if (p == localPosition_ && q == localRotation_) return;
  localPosition_ = p;
  localRotation_ = q;
  MarkChanged();
}

const Transform::WorldValues& Transform::Recompute() const {
  const WorldValues* up = parent_ ? &parent_->Cached() : nullptr;
  WorldValues& c = cache_;
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  Matrix4 local(1);
  // Scaling the columns of the rotation makes scale act first, then rotation, then the translation
  // in column 3.
  for (int i = 0; i < 3; ++i) local[i] = Vector4(r[i] * localScale_[i], 0);
  local[3] = Vector4(localPosition_, 1);
  if (up) {
    c.toWorld = up->toWorld * local;
    c.rotation = up->rotation * localRotation_;
    // Multiplied axis by axis, whatever the rotation between: under a parent scaled (2, 1, 1), a
    // child of scale 1 turned 90 degrees about Z reports (2, 1, 1), though its own Y axis is the
    // one stretched.
    c.lossyScale = up->lossyScale * localScale_;
  } else {
    c.toWorld = local;
    c.rotation = localRotation_;
    c.lossyScale = localScale_;
  }
  // The new stamp no longer equals inverseStamp, which marks the stored inverse as out of date.
  c.stamp = ++g_lastStamp;
  changed_ = false;
  return c;
}

const Matrix4& Transform::ToLocal() const {
  // ToLocalOfCached compares stamps and never looks at changed_, so without this call a moved
  // transform would hand out its old inverse.
  Cached();
  return ToLocalOfCached();
}

const Matrix4& Transform::ToLocalOfCached() const {
  WorldValues& c = cache_;
  if (c.inverseStamp != c.stamp) {
    const Matrix4 inv = InverseLocal(localPosition_, localRotation_, localScale_);
    // Undoing parent * local takes the inverses in reverse order: the parent's inverse acts on the
    // point first, then this one's.
    c.toLocal = parent_ ? inv * parent_->ToLocalOfCached() : inv;
    c.inverseRotation = glm::inverse(c.rotation);
    c.inverseStamp = c.stamp;
  }
  return c.toLocal;
}

Vector3 Transform::position() const {
  if (!changed_) return Vector3(cache_.toWorld[3]);
  // While the flag is set, the answer comes from the parent's cache and is not stored, so this
  // transform stays marked and its full matrix is not built for one position.
  return parent_ ? Vector3(parent_->Cached().toWorld * Vector4(localPosition_, 1)) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
  if (!changed_) return cache_.rotation;
  return parent_ ? parent_->Cached().rotation * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  if (!parent_) {
    SetLocalPositionAndRotation(p, q);
    return;
  }
  parent_->Cached();
  // This call also refreshes inverseRotation, so it has to come before the read below.
  const Matrix4& toLocal = parent_->ToLocalOfCached();
  // The parent's inverse rotation is kept with its inverse matrix: children set in turn share it.
  SetLocalPositionAndRotation(Vector3(toLocal * Vector4(p, 1)), glm::normalize(parent_->cache_.inverseRotation * q));
}

Vector3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Euler(d)); }
Vector3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(Euler(d)); }

Vector3 Transform::lossyScale() const {
  if (!changed_) return cache_.lossyScale;
  return parent_ ? parent_->Cached().lossyScale * localScale_ : localScale_;
}

Vector3 Transform::forward() const { return rotation() * Forward(); }
Vector3 Transform::right() const { return rotation() * Right(); }
Vector3 Transform::up() const { return rotation() * Up(); }
void Transform::SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }

Matrix4 Transform::localToWorldMatrix() const { return Cached().toWorld; }
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(Cached().toWorld); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(Cached().toWorld * Vector4(p, 1)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(ToLocal() * Vector4(p, 1)); }

// Only the rotation is applied, so a direction keeps its length whatever the scale or position.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 dir = target - position();
  // A target at this very position gives no direction to face, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

}  // namespace engine

/*
 * Builds the move, rotate, scale, jump, punch and shake tweens of a transform. The public
 * functions wrap a getter and a setter of the transform in closures, a helper fills a tween core
 * with them, and Adopt passes the core to the manager of the transform's world. The cores defined
 * here read the transform in Startup, not when they are built, so From and relative settings have
 * to be in place by then. Render computes a value from the stored start and writes it through the
 * setter.
 */
#include "engine/tween/TransformTweens.hpp"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {
namespace {

TweenManager& ManagerOf(Transform& t) { return t.gameObject().world().Service<TweenManager>(); }

// Every shortcut writes only through the transform, guarded by its object.
Tween Adopt(Transform& t, std::unique_ptr<detail::TweenCore> core, float duration) {
  // Zero, negative and NaN durations all become 0, since NaN > 0 is false. The fields are set
  // before Add because the core is moved away there.
  core->duration = duration > 0 ? duration : 0;
  core->target = &t;
  // The closures hold a raw Transform pointer, so the renderers rely on this guard, through
  // TargetsAlive, to stop before writing to a transform whose object is gone.
  core->guard = Ref<Object>(&t.gameObject());
  core->hasGuard = true;
  return Tween(ManagerOf(t).Add(std::move(core)));
}

template <class T>
Tween Value(Transform& t, std::function<T()> get, std::function<void(T)> set, T end, float duration,
            bool snapping = false) {
  auto v = std::make_unique<detail::ValueTween<T>>();
  v->getter = std::move(get);
  v->setter = std::move(set);
  v->endValue = end;
  v->snapping = snapping;
  return Adopt(t, std::move(v), duration);
}

// Brings an angle into -180..180. fmod keeps the sign and leaves less than one turn, so a single
// correction is enough: -340 becomes 20 and 540 becomes 180. Both 180 and -180 stay as they are.
float Wrap180(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Interpolates Euler angles instead of quaternions, so a turn can exceed 180 degrees. The two
// additive modes instead multiply a growing rotation onto the one read at the start.
class RotationTween final : public detail::TweenCore {
 public:
  std::function<Quaternion()> getter;
  std::function<void(Quaternion)> setter;
  Vector3 endValue{0};
  RotateMode mode = RotateMode::Fast;

 protected:
  void Startup() override {
    startRotation_ = getter();
    const Vector3 current = ToEuler(startRotation_);
    const bool additive = mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd;
    // The added angles are the whole change here, so no start angles are needed and Render works
    // from startRotation_.
    if (additive) {
      change_ = endValue;
      return;
    }
    if (isFrom) {
      // From the given angles back to the current ones.
      startEuler_ = relative ? current + endValue : endValue;
      change_ = current - startEuler_;
      startRotation_ = Euler(startEuler_);
    } else {
      startEuler_ = current;
      change_ = relative ? endValue : endValue - current;
    }
    // An absolute Fast turn is shortened: from 350 to 10 the change of -340 becomes 20. A relative
    // 720 keeps its two turns, and FastBeyond360 keeps them for absolute angles too.
    if (mode == RotateMode::Fast && !relative) change_ = {Wrap180(change_.x), Wrap180(change_.y), Wrap180(change_.z)};
  }
  void Render(int loop, float pos, bool) override {
    if (!TargetsAlive()) return;
    // Incremental loops add whole changes: with two of them counted and an eased progress of 0.5,
    // the rotation is 2.5 times change_.
    const float e = ease.Evaluate(LoopProgress(loop, pos)) + static_cast<float>(IncrementalLoops(loop));
    const Vector3 d = change_ * e;
    switch (mode) {
      // A quaternion product applies its right factor first, so an added turn on the left goes
      // around the fixed axes and one on the right around the object's own. When the tween drives
      // the local rotation, the fixed axes are those of the parent.
      case RotateMode::WorldAxisAdd:
        setter(Euler(d) * startRotation_);
        break;
      case RotateMode::LocalAxisAdd:
        setter(startRotation_ * Euler(d));
        break;
      default:
        setter(Euler(startEuler_ + d));
        break;
    }
  }

 private:
  Quaternion startRotation_{1, 0, 0, 0};
  Vector3 startEuler_{0};
  Vector3 change_{0};
};

// Turns directly from one orientation to the other. Slerp takes the shorter arc, so unlike
// RotationTween this cannot show whole turns.
class QuaternionTween final : public detail::TweenCore {
 public:
  std::function<Quaternion()> getter;
  std::function<void(Quaternion)> setter;
  Quaternion endValue{1, 0, 0, 0};

 protected:
  void Startup() override {
    const Quaternion current = getter();
    if (isFrom) {
      // Multiplying on the right makes a relative turn go around the axes of the current rotation.
      start_ = relative ? current * endValue : endValue;
      end_ = current;
    } else {
      start_ = current;
      end_ = relative ? current * endValue : endValue;
    }
  }
  void Render(int loop, float pos, bool) override {
    if (!TargetsAlive()) return;
    // Rounding can leave the result slightly off unit length, which a rotation must have.
    setter(glm::normalize(glm::slerp(start_, end_, ease.Evaluate(LoopProgress(loop, pos)))));
  }

 private:
  Quaternion start_{1, 0, 0, 0};
  Quaternion end_{1, 0, 0, 0};
};

// Moves along the straight line from start to end and lifts y by a parabola for each hop, in world
// or local space depending on the accessors it was given.
class JumpTween final : public detail::TweenCore {
 public:
  std::function<Vector3()> getter;
  std::function<void(Vector3)> setter;
  Vector3 endValue{0};
  float power = 1;
  int jumps = 1;
  bool snapping = false;

 protected:
  void Startup() override {
    const Vector3 current = getter();
    // From plays towards the current position: at x = 5, a relative value of 2 gives a start of 7
    // and a change of -2.
    if (isFrom) {
      start_ = relative ? current + endValue : endValue;
      change_ = current - start_;
    } else {
      start_ = current;
      change_ = relative ? endValue : endValue - current;
    }
  }
  void Render(int loop, float pos, bool) override {
    if (!TargetsAlive()) return;
    const float e = ease.Evaluate(LoopProgress(loop, pos));
    Vector3 p = start_ + change_ * (e + static_cast<float>(IncrementalLoops(loop)));
    // Each hop is a parabola over its share of the eased progress.
    const float hops = e * static_cast<float>(jumps);
    // With 2 jumps, a progress of 0.25 gives 0.5 hops and f = 0.5, the top of the first hop, where
    // 4 * f * (1 - f) is 1 and the lift is `power`. Outside 0..1, where an overshooting ease can
    // go, the lift is 0, so no extra hop starts beyond either end.
    const float f = e >= 1 || e <= 0 ? 0 : hops - std::floor(hops);
    p.y += 4 * power * f * (1 - f);
    if (snapping) p = glm::round(p);
    setter(p);
  }

 private:
  Vector3 start_{0};
  Vector3 change_{0};
};

Tween Rotate(Transform& t, bool local, const Vector3& end, float duration, RotateMode mode) {
  auto r = std::make_unique<RotationTween>();
  Transform* tr = &t;
  if (local) {
    r->getter = [tr] { return tr->localRotation(); };
    r->setter = [tr](Quaternion q) { tr->SetLocalRotation(q); };
  } else {
    r->getter = [tr] { return tr->rotation(); };
    r->setter = [tr](Quaternion q) { tr->SetRotation(q); };
  }
  r->endValue = end;
  r->mode = mode;
  return Adopt(t, std::move(r), duration);
}

Tween RotateQuaternion(Transform& t, bool local, const Quaternion& end, float duration) {
  auto r = std::make_unique<QuaternionTween>();
  Transform* tr = &t;
  if (local) {
    r->getter = [tr] { return tr->localRotation(); };
    r->setter = [tr](Quaternion q) { tr->SetLocalRotation(q); };
  } else {
    r->getter = [tr] { return tr->rotation(); };
    r->setter = [tr](Quaternion q) { tr->SetRotation(q); };
  }
  r->endValue = end;
  return Adopt(t, std::move(r), duration);
}

Tween Jump(Transform& t, bool local, const Vector3& end, float power, int jumps, float duration, bool snapping) {
  auto j = std::make_unique<JumpTween>();
  Transform* tr = &t;
  if (local) {
    j->getter = [tr] { return tr->localPosition(); };
    j->setter = [tr](Vector3 p) { tr->SetLocalPosition(p); };
  } else {
    j->getter = [tr] { return tr->position(); };
    j->setter = [tr](Vector3 p) { tr->SetPosition(p); };
  }
  j->endValue = end;
  j->power = power;
  // Zero jumps would give no lift at all, so anything below 1 becomes one hop.
  j->jumps = jumps > 0 ? jumps : 1;
  j->snapping = snapping;
  return Adopt(t, std::move(j), duration);
}

template <class Get, class Set>
Tween Shake(Transform& t, Get get, Set set, float duration, const Vector3& strength, int vibrato, float randomness,
            bool snapping, bool fadeOut, ShakeRandomnessMode mode) {
  TweenManager& m = ManagerOf(t);
  auto s = std::make_unique<detail::ShakeTween<Vector3>>();
  s->getter = std::move(get);
  s->setter = std::move(set);
  s->strength = strength;
  s->vibrato = vibrato;
  s->randomness = randomness;
  s->snapping = snapping;
  s->fadeOut = fadeOut;
  s->mode = mode;
  // The generator stays with the manager; the tween only borrows it.
  s->random = &m.random();
  // Linear gives each offset the same share of the time: 0.5 s at vibrato 10 plays five segments
  // of 0.1 s. Another ease would crowd them together in one part of the shake.
  s->ease.ease = Ease::Linear;
  return Adopt(t, std::move(s), duration);
}

template <class Get, class Set>
Tween Punch(Transform& t, Get get, Set set, const Vector3& punch, float duration, int vibrato, float elasticity,
            bool snapping) {
  auto p = std::make_unique<detail::PunchTween<Vector3>>();
  p->getter = std::move(get);
  p->setter = std::move(set);
  p->punch = punch;
  p->vibrato = vibrato;
  p->elasticity = elasticity;
  p->snapping = snapping;
  // With Linear the half waves are equally long; a curved ease would stretch some and squeeze
  // others.
  p->ease.ease = Ease::Linear;
  return Adopt(t, std::move(p), duration);
}

// Rotation offsets (Euler degrees) applied on top of the local rotation the tween started from.
struct RotationOffset {
  Transform* tr;
  // Shared because the getter and the setter are separate closures that outlive this struct, and
  // the setter must see the rotation the getter stored.
  std::shared_ptr<Quaternion> base = std::make_shared<Quaternion>(1, 0, 0, 0);
  std::function<Vector3()> Getter() const {
    return [tr = tr, base = base] {
      *base = tr->localRotation();
      // The tween takes zero as its origin, so the values it writes are pure offsets and a final
      // zero restores the base rotation.
      return Vector3(0);
    };
  }
  // Needs the getter to have run first, as Startup does; until then the base is the identity. Each
  // offset is applied to the fixed base and not to the current rotation, so offsets do not pile up
  // from frame to frame.
  std::function<void(Vector3)> Setter() const {
    return [tr = tr, base = base](Vector3 degrees) { tr->SetLocalRotation(*base * Euler(degrees)); };
  }
};

}  // namespace

Tween DOMove(Transform& t, const Vector3& end, float duration, bool snapping) {
  Transform* tr = &t;
  return Value<Vector3>(
      t, [tr] { return tr->position(); }, [tr](Vector3 p) { tr->SetPosition(p); }, end, duration, snapping);
}

namespace {
// One axis of a vector the transform reads and writes whole.
template <class Get, class Set>
Tween AxisTween(Transform& t, int axis, Get get, Set set, float end, float duration, bool snapping) {
  Transform* tr = &t;
  return Value<float>(
      t, [tr, axis, get] { return get(*tr)[axis]; },
      [tr, axis, get, set](float v) {
        // The vector is read again on each write, so the other two axes keep what other tweens or
        // code gave them in the meantime. This lets DOMoveX and DOMoveY run together on one
        // transform.
        Vector3 whole = get(*tr);
        whole[axis] = v;
        set(*tr, whole);
      },
      end, duration, snapping);
}
Tween MoveAxis(Transform& t, int axis, bool local, float end, float duration, bool snapping) {
  if (local)
    return AxisTween(
        t, axis, [](const Transform& x) { return x.localPosition(); },
        [](Transform& x, const Vector3& p) { x.SetLocalPosition(p); }, end, duration, snapping);
  return AxisTween(
      t, axis, [](const Transform& x) { return x.position(); },
      [](Transform& x, const Vector3& p) { x.SetPosition(p); }, end, duration, snapping);
}
Tween ScaleAxis(Transform& t, int axis, float end, float duration) {
  return AxisTween(
      t, axis, [](const Transform& x) { return x.localScale(); },
      [](Transform& x, const Vector3& s) { x.SetLocalScale(s); }, end, duration, false);
}
}  // namespace

// This is the world axis: under a turned parent, moving along it can change more than one
// component of the local position.
Tween DOMoveX(Transform& t, float end, float duration, bool snapping) {
  return MoveAxis(t, 0, false, end, duration, snapping);
}
Tween DOMoveY(Transform& t, float end, float duration, bool snapping) {
  return MoveAxis(t, 1, false, end, duration, snapping);
}
Tween DOMoveZ(Transform& t, float end, float duration, bool snapping) {
  return MoveAxis(t, 2, false, end, duration, snapping);
}

Tween DOLocalMove(Transform& t, const Vector3& end, float duration, bool snapping) {
  Transform* tr = &t;
  return Value<Vector3>(
      t, [tr] { return tr->localPosition(); }, [tr](Vector3 p) { tr->SetLocalPosition(p); }, end, duration, snapping);
}
Tween DOLocalMoveX(Transform& t, float end, float duration, bool snapping) {
  return MoveAxis(t, 0, true, end, duration, snapping);
}
Tween DOLocalMoveY(Transform& t, float end, float duration, bool snapping) {
  return MoveAxis(t, 1, true, end, duration, snapping);
}
Tween DOLocalMoveZ(Transform& t, float end, float duration, bool snapping) {
  return MoveAxis(t, 2, true, end, duration, snapping);
}

Tween DOScale(Transform& t, const Vector3& end, float duration) {
  Transform* tr = &t;
  return Value<Vector3>(
      t, [tr] { return tr->localScale(); }, [tr](Vector3 s) { tr->SetLocalScale(s); }, end, duration);
}
// The number goes into all three components, so an uneven scale ends up uniform.
Tween DOScale(Transform& t, float end, float duration) { return DOScale(t, Vector3(end), duration); }
Tween DOScaleX(Transform& t, float end, float duration) { return ScaleAxis(t, 0, end, duration); }
Tween DOScaleY(Transform& t, float end, float duration) { return ScaleAxis(t, 1, end, duration); }
Tween DOScaleZ(Transform& t, float end, float duration) { return ScaleAxis(t, 2, end, duration); }

Tween DORotate(Transform& t, const Vector3& end, float duration, RotateMode mode) {
  return Rotate(t, false, end, duration, mode);
}
Tween DOLocalRotate(Transform& t, const Vector3& end, float duration, RotateMode mode) {
  return Rotate(t, true, end, duration, mode);
}
Tween DORotateQuaternion(Transform& t, const Quaternion& end, float duration) {
  return RotateQuaternion(t, false, end, duration);
}
Tween DOLocalRotateQuaternion(Transform& t, const Quaternion& end, float duration) {
  return RotateQuaternion(t, true, end, duration);
}

Tween DOJump(Transform& t, const Vector3& end, float power, int jumps, float duration, bool snapping) {
  return Jump(t, false, end, power, jumps, duration, snapping);
}
Tween DOLocalJump(Transform& t, const Vector3& end, float power, int jumps, float duration, bool snapping) {
  return Jump(t, true, end, power, jumps, duration, snapping);
}

Tween DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity,
                      bool snapping) {
  Transform* tr = &t;
  return Punch(
      t, [tr] { return tr->localPosition(); }, [tr](Vector3 p) { tr->SetLocalPosition(p); }, punch, duration, vibrato,
      elasticity, snapping);
}
// The punch is added to the scale, not multiplied: 0.5 on a scale of 1 with 10 swings first peaks
// at about 1.48.
Tween DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  Transform* tr = &t;
  return Punch(
      t, [tr] { return tr->localScale(); }, [tr](Vector3 s) { tr->SetLocalScale(s); }, punch, duration, vibrato,
      elasticity, false);
}
Tween DOPunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  // `r` ends with this call; the closures carry their own copies of the pointer and of the shared
  // base.
  const RotationOffset r{&t};
  return Punch(t, r.Getter(), r.Setter(), punch, duration, vibrato, elasticity, false);
}

Tween DOShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut, ShakeRandomnessMode mode) {
  Transform* tr = &t;
  return Shake(
      t, [tr] { return tr->localPosition(); }, [tr](Vector3 p) { tr->SetLocalPosition(p); }, duration, strength,
      vibrato, randomness, snapping, fadeOut, mode);
}
Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut, ShakeRandomnessMode mode) {
  // All three axes get the same strength. With the vector form, a component of 0 keeps its axis
  // still, because directions are multiplied by the strength component by component.
  return DOShakePosition(t, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut, mode);
}
Tween DOShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                   ShakeRandomnessMode mode) {
  Transform* tr = &t;
  return Shake(
      t, [tr] { return tr->localScale(); }, [tr](Vector3 s) { tr->SetLocalScale(s); }, duration, strength, vibrato,
      randomness, false, fadeOut, mode);
}
Tween DOShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                   ShakeRandomnessMode mode) {
  return DOShakeScale(t, duration, Vector3(strength), vibrato, randomness, fadeOut, mode);
}
Tween DOShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool fadeOut, ShakeRandomnessMode mode) {
  const RotationOffset r{&t};
  return Shake(t, r.Getter(), r.Setter(), duration, strength, vibrato, randomness, false, fadeOut, mode);
}
Tween DOShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                      ShakeRandomnessMode mode) {
  return DOShakeRotation(t, duration, Vector3(strength), vibrato, randomness, fadeOut, mode);
}

// These calls go to the manager of the transform's own world, where Adopt added the tweens, and
// pass the same address that Adopt stored as the target.
int DOKill(Transform& t, bool complete) { return ManagerOf(t).Kill(&t, complete); }
int DOComplete(Transform& t) { return ManagerOf(t).Complete(&t); }
int DORewind(Transform& t) { return ManagerOf(t).Rewind(&t); }
int DORestart(Transform& t) { return ManagerOf(t).Restart(&t); }
int DOPause(Transform& t) { return ManagerOf(t).Pause(&t); }
int DOPlay(Transform& t) { return ManagerOf(t).Play(&t); }

}  // namespace engine

/*
 * Scrolls content by writing its anchoredPosition from drags, the wheel, the normalised setters
 * and the motion that LateUpdate adds. A drag places the content relative to where pointer and
 * content started; meanwhile LateUpdate derives a velocity from the movement, which carries the
 * content on after release. CalculateOffset is the shared edge test: it gives the correction that
 * brings the content back to the view's edges. Bounds are measured in the view's local frame.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {
// Turns an overshoot into the smaller distance shown, with the same sign; it grows ever more
// slowly and stays below viewSize. For a view of 100 and an overshoot of 100 it is (1 - 1 / 1.55)
// * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// One step of a critically damped spring towards target. The caller keeps velocity between frames,
// and dt must not be zero.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x), which falls towards 0 for long frames, so a large dt does not make the
  // spring blow up.
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target; it then lands exactly there with no velocity
  // left, so the spring does not swing back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}
}  // namespace

RectTransform* ScrollRect::view() const {
  if (viewport) return viewport.Get();
  return gameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
  const RectTransform* v = view();
  if (!v) return {};
  const Rect r = v->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
  const RectTransform* v = view();
  if (!v || !content) return {};
  const Rect cr = content->rect();
  Vector2 a, b;
  v->ScreenToLocal(content->LocalToScreen(cr.min()), a);
  v->ScreenToLocal(content->LocalToScreen(cr.max()), b);
  // Taking the minimum and maximum again keeps the bounds ordered when a transform flips the
  // corners.
  Bounds bounds{glm::min(a, b), glm::max(a, b)};
  // Content smaller than the view is treated as view-sized around its pivot.
  const Bounds vb = viewBounds();
  for (int i = 0; i < 2; ++i) {
    const float excess = vb.size()[i] - bounds.size()[i];
    if (excess > 0) {
      // With a view 100 high, content 60 high and pivot.y 1, the whole excess of 40 goes below, so
      // the content rests against the top edge.
      bounds.min[i] -= excess * content->pivot[i];
      bounds.max[i] += excess * (1 - content->pivot[i]);
    }
  }
  return bounds;
}

float ScrollRect::NormalizedAxis(int axis) const {
  const Bounds vb = viewBounds(), cb = contentBounds();
  const float hidden = cb.size()[axis] - vb.size()[axis];
  // With nothing hidden the division below would be by about zero, so the answer is just one end
  // or the other.
  if (hidden <= 0.0001f) return vb.min[axis] > cb.min[axis] ? 1.0f : 0.0f;
  // For a view from 0 to 100 and content from -50 to 250, 200 is hidden and the position is 50 /
  // 200 = 0.25.
  return (vb.min[axis] - cb.min[axis]) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAxis(1); }

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  if (!content) return;
  const Bounds vb = viewBounds(), cb = contentBounds();
  const float hidden = cb.size()[axis] - vb.size()[axis];
  // The inverse of NormalizedAxis: with the view's minimum at 0, 200 hidden and value 0.25, the
  // content's minimum belongs at -50. The value is not clamped, so one outside 0 to 1 puts the
  // content past an edge.
  const float minPos = vb.min[axis] - value * hidden;
  Vector2 pos = content->anchoredPosition;
  // The content sits directly in the viewport, so the two frames differ by a translation only.
  pos[axis] += minPos - cb.min[axis];
  if (std::abs(content->anchoredPosition[axis] - pos[axis]) > 0.01f) {
    content->anchoredPosition = pos;
    velocity[axis] = 0;
    onValueChanged.Raise(normalizedPosition());
    // Remembered so that LateUpdate does not report the same change a second time.
    lastNormalized_ = normalizedPosition();
  }
}

// The correction needed if the content were moved by delta from where it is now. As contentBounds
// is at least as large as the view, at most one edge per axis can lie inside it: content from 10
// to 310 in a view from 0 to 100 gives -10.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset{0, 0};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Bounds vb = viewBounds(), cb = contentBounds();
  for (int i = 0; i < 2; ++i) {
    if ((i == 0 && !horizontal) || (i == 1 && !vertical)) continue;
    const float mn = cb.min[i] + delta[i];
    const float mx = cb.max[i] + delta[i];
    if (mn > vb.min[i] + 0.001f)
      offset[i] = vb.min[i] - mn;
    else if (mx < vb.max[i] - 0.001f)
      offset[i] = vb.max[i] - mx;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  if (!content) return;
  if (!horizontal) position.x = content->anchoredPosition.x;
  if (!vertical) position.y = content->anchoredPosition.y;
  if (position != content->anchoredPosition) content->anchoredPosition = position;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !view()) return;
  view()->ScreenToLocal(e.position, pointerStartLocal_);
  contentStart_ = content ? content->anchoredPosition : Vector2(0);
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!view()->ScreenToLocal(e.position, local)) return;
  // Measured from the start of the drag, not from the last event, so resistance at an edge does
  // not add up and the content meets the pointer again on the way back.
  Vector2 position = contentStart_ + (local - pointerStartLocal_);
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition);
  position += offset;
  // The offset has just put the content on the edge; Elastic lets it out again by the reduced
  // distance, while Clamped leaves it there.
  if (movementType == MovementType::Elastic) {
    const Vector2 vs = viewBounds().size();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, vs.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, vs.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vector2 delta = e.scrollDelta;
  delta.y *= -1;
  if (vertical && !horizontal) {
    // A vertical-only view also obeys a sideways wheel, taking whichever axis moved more.
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
  // Elastic content may overshoot here; LateUpdate pulls it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  // Unscaled time keeps the view moving while game time is slowed or stopped.
  const float dt = world().time().unscaledDeltaTime;
  if (dt <= 0) return;
  const Vector2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset != Vector2(0) || velocity != Vector2(0))) {
    Vector2 position = content->anchoredPosition;
    for (int i = 0; i < 2; ++i) {
      if (movementType == MovementType::Elastic && offset[i] != 0) {
        float v = velocity[i];
        position[i] = SmoothDamp(position[i], position[i] + offset[i], v, elasticity, dt);
        velocity[i] = std::abs(v) < 1 ? 0 : v;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.135,
        // a speed of 1000 drops to 135.
        velocity[i] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[i]) < 1) velocity[i] = 0;
        position[i] += velocity[i] * dt;
      } else {
        velocity[i] = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia) {
    const Vector2 newVelocity = (content->anchoredPosition - prevPosition_) / dt;
    // Blends in the latest speed instead of taking it whole, so one uneven frame does not decide
    // the throw: at dt 0.02 the new value weighs 20%.
    velocity = velocity + (newVelocity - velocity) * std::min(1.0f, dt * 10);
  }
  // Updated outside drags too, so the first frame of a drag does not take earlier movement for
  // speed.
  prevPosition_ = content->anchoredPosition;
  const Vector2 n = normalizedPosition();
  // Compares positions, not causes, so a change in the size of the content or the view is reported
  // as well.
  if (glm::length(n - lastNormalized_) > 1e-5f) {
    lastNormalized_ = n;
    onValueChanged.Raise(n);
  }
}

}  // namespace engine

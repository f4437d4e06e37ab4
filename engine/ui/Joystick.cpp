/*
 * Turns pointer events into a stick value in input_ and moves the handle to match. A press and a
 * drag share one path: OnDrag measures the pointer against the background's centre, stores the raw
 * vector in input_, lets the virtual HandleInput trim it, then places the handle from what is
 * left. The floating kind moves and shows the background before that path reads it, and the
 * dynamic kind shifts the background from inside HandleInput.
 */
#include "engine/ui/Joystick.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace engine {

void Joystick::OnPointerDown(PointerEventData& e) {
  held_ = true;
  OnDrag(e);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (!background || !handle) return;
  const Vector2 center = background->LocalToScreen(background->rect().center());
  const Vector2 radius = background->rect().size() * 0.5f;
  const Vector2 pixelScale = background->ScreenScale();
  // The handle travels handleRange background radii: measured over that reach, the value puts the
  // handle right under the finger until the rim.
  const Vector2 reach = radius * std::max(handleRange, 0.0f);
  const Vector2 pixelReach = reach * pixelScale;
  // A handleRange of 0 or below, or a flat background, would divide by zero below; input_ and the
  // handle then keep their last state.
  if (pixelReach.x <= 0 || pixelReach.y <= 0) return;
  Vector2 in = (e.position - center) / pixelReach;
  if (axisOptions == AxisOptions::Horizontal) in.y = 0;
  if (axisOptions == AxisOptions::Vertical) in.x = 0;
  const float magnitude = glm::length(in);
  const Vector2 normalised = magnitude > 0 ? in / magnitude : Vector2(0);
  input_ = in;
  HandleInput(magnitude, normalised, reach);
  handle->anchoredPosition = input_ * reach;
}

void Joystick::HandleInput(float magnitude, const Vector2& normalised, const Vector2&) {
  // With deadZone 0.2, a magnitude of 0.2 gives zero, 0.6 passes unscaled and 1.5 is cut to length
  // 1.
  if (magnitude > deadZone) {
    if (magnitude > 1) input_ = normalised;
  } else {
    input_ = {0, 0};
  }
}

void Joystick::OnPointerUp(PointerEventData&) {
  held_ = false;
  input_ = {0, 0};
  if (handle) handle->anchoredPosition = {0, 0};
}

Vector2 Joystick::ScreenToBaseAnchored(const Vector2& screen) const {
  const RectTransform* base = gameObject().GetComponent<RectTransform>();
  Vector2 local{0, 0};
  if (!base || !background) return local;
  base->ScreenToLocal(screen, local);
  // From the base's pivot frame to an anchored position of the background in the base.
  const Rect r = base->rect();
  // With anchors and pivot at 0.5 and a base spanning -100 to 100, this is -100 + 0.5 * 200 = 0.
  const Vector2 anchorRef =
      r.min() +
      (background->anchorMin + (background->anchorMax - background->anchorMin) * background->pivot) * r.size();
  return local - anchorRef;
}

void FloatingJoystick::Start() {
  if (background) background->gameObject().SetActive(false);
}

void FloatingJoystick::OnPointerDown(PointerEventData& e) {
  if (background) {
    // Has to come before the base call, which measures the pointer from the background's new
    // place.
    background->anchoredPosition = ScreenToBaseAnchored(e.position);
    background->gameObject().SetActive(true);
  }
  Joystick::OnPointerDown(e);
}

void FloatingJoystick::OnPointerUp(PointerEventData& e) {
  if (background) background->gameObject().SetActive(false);
  Joystick::OnPointerUp(e);
}

void DynamicJoystick::HandleInput(float magnitude, const Vector2& normalised, const Vector2& reach) {
  if (magnitude > moveThreshold && background) {
    // reach is in the background's own units; its anchored position is in its parent's.
    const Vector3& scale = background->transform().localScale();
    // With moveThreshold 1, magnitude 1.25, reach 100 and scale 1, the background moves 25 units.
    const Vector2 difference = normalised * (magnitude - moveThreshold) * reach * Vector2(scale.x, scale.y);
    background->anchoredPosition += difference;
    input_ = normalised * moveThreshold;
  }
  // The length is taken again because input_ may just have been shortened; the old magnitude could
  // stretch it back to 1.
  Joystick::HandleInput(glm::length(input_), normalised, reach);
}

}  // namespace engine

/*
 * Turns pointer events into control state, tint, clicks and values. Selectable stores only whether
 * the pointer is inside and whether it is down, and derives the state from these on request.
 * Button raises its event and then resumes the coroutines waiting for a click; destroying it
 * resumes them too, with false. Slider passes every new value through SetValue, which clamps it,
 * updates the visuals and notifies.
 */
#include "engine/ui/Selectable.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.hpp"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && groups_.AllowsInteraction(gameObject()); }

// The order is the priority: Disabled hides the rest, and Pressed needs both flags, so a press
// dragged off the control shows as Normal until the pointer returns.
Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (down_ && inside_) return State::Pressed;
  if (inside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyTint() {
  if (!useColorTint || !targetGraphic) return;
  Color c = normalColor;
  switch (currentState()) {
    case State::Normal:
      c = normalColor;
      break;
    case State::Highlighted:
      c = highlightedColor;
      break;
    case State::Pressed:
      c = pressedColor;
      break;
    case State::Disabled:
      c = disabledColor;
      break;
  }
  targetGraphic->tint = c;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) down_ = true;
}
// Cleared without asking IsInteractable, so a control disabled during a press does not stay down.
void Selectable::OnPointerUp(PointerEventData&) { down_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; }

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  // A click handler may destroy this button, so the waiters are touched only if the reference
  // still holds.
  const Ref<Button> self(this);
  onClick.Raise();
  if (self) ResumeWaiters(true);
}

// The result pointer stays valid while the coroutine is suspended, because the awaiter lives in
// its frame.
void Button::ClickAwaiter::await_suspend(std::coroutine_handle<> h) { button->waiters_.push_back({h, &result}); }

void Button::ResumeWaiters(bool clicked) {
  // Taken off the member first, so a coroutine that awaits the button again on resuming is queued
  // for the next click, not resumed in this loop.
  auto waiting = std::move(waiters_);
  waiters_.clear();
  for (auto& w : waiting) {
    *w.result = clicked;
    w.handle.resume();
  }
}

void Button::OnDestroy() { ResumeWaiters(false); }

void Toggle::SetIsOn(bool value, bool notify) {
  if (isOn_ == value) return;
  // Stored before the event, so handlers read the new value, and one that sets the same value
  // again ends at the check above.
  isOn_ = value;
  if (graphic) graphic->SetEnabled(isOn_);
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + std::clamp(n, 0.0f, 1.0f) * (maxValue - minValue)); }

void Slider::SetValue(float v, bool notify) {
  // The limits may be given in either order, but std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  // Runs even when the value is unchanged, so limits or a direction altered since the last call
  // show up.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (fillRect) {
    // At n = 0.25 a left-to-right fill spans anchors 0 to 0.25 with the handle at 0.25;
    // right-to-left it spans 0.75 to 1 with the handle at 0.75.
    fillRect->anchorMin[axis] = reversed ? 1 - n : 0;
    fillRect->anchorMax[axis] = reversed ? 1 : n;
  }
  if (handleRect) {
    handleRect->anchorMin[axis] = reversed ? 1 - n : n;
    handleRect->anchorMax[axis] = reversed ? 1 - n : n;
  }
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) UpdateFromPointer(e.position);
}

void Slider::UpdateFromPointer(const Vector2& screen) {
  RectTransform* area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  Vector2 local;
  if (!area->ScreenToLocal(screen, local)) return;
  const Rect r = area->rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float len = vertical ? r.height : r.width;
  if (len <= 0) return;
  // Local coordinates need not start at the rectangle's edge: with r.x = -50, a width of 200 and
  // local.x = 0, n is 0.25, or 0.75 when reversed. A pointer beyond the ends is clamped by
  // SetNormalizedValue.
  float n = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
  if (reversed) n = 1 - n;
  SetNormalizedValue(n);
}

}  // namespace engine

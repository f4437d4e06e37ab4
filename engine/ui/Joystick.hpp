#pragma once

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

// An on-screen stick: a background circle and a handle dragged inside it. Values run -1..1 over the
// handle's reach (handleRange background radii); the handle stays under the finger up to that rim.
class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  float handleRange = 1;
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;

  bool WantsUpdate() const override { return false; }
  float Horizontal() const { return snapX ? Snap(input_.x) : input_.x; }
  float Vertical() const { return snapY ? Snap(input_.y) : input_.y; }
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  bool isHeld() const { return held_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  // magnitude and normalised of the raw input, and the handle's reach (handleRange background
  // radii) in the background's units.
  virtual void HandleInput(float magnitude, const Vector2& normalised, const Vector2& reach);
  Vector2 ScreenToBaseAnchored(const Vector2& screen) const;
  Vector2 input_{0, 0};
  bool held_ = false;

 private:
  static float Snap(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }
};

// Appears where the pointer goes down, hidden otherwise.
class FloatingJoystick : public Joystick {
 public:
  void Start() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
};

// Like the floating one, and its background follows the handle once it is dragged beyond
// moveThreshold (a share of the handle's reach), so the handle stays under the finger.
class DynamicJoystick : public FloatingJoystick {
 public:
  float moveThreshold = 1;

 protected:
  void HandleInput(float magnitude, const Vector2& normalised, const Vector2& radius) override;
};

}  // namespace engine

/*
 * Builds buttons, toggles and sliders on one base that tracks the pointer and tints a graphic. The
 * pointer handlers only record flags; the look follows in LateUpdate, which reads the current
 * state afresh. Each derived control adds its own value or event and asks IsInteractable before
 * acting on input. Values set by script go through the same setters as those set by the pointer,
 * with a choice not to notify.
 */
#pragma once

#include <coroutine>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// Base of pointer-driven controls: interactable flag (also off when a parent canvas group says
// so) and a colour tint of the target graphic.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  // When left empty, Awake takes the Graphic on the same object.
  Ref<Graphic> targetGraphic;
  bool useColorTint = true;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void Awake() override;
  // Tinting each frame picks up changed colours, flags and parent groups without any notice; it
  // also overwrites a tint set on the graphic by other code while useColorTint is on.
  void LateUpdate() override { ApplyTint(); }
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  State currentState() const;
  bool isPointerInside() const { return inside_; }
  bool isPointerDown() const { return down_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void ApplyTint();

 private:
  bool inside_ = false;
  bool down_ = false;
  // Mutable so that the const IsInteractable can use it.
  mutable CanvasGroupChain groups_;  // read at every tint
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // A click as the program would make it (tests, keyboard): only when interactable.
  void Press();

  // co_await button.OnClickAsync(): resumes at the next click with true, or with false if the
  // button goes away first.
  struct ClickAwaiter {
    Button* button;
    bool result = false;
    // Without a button there is nothing to wait for: the coroutine goes on at once and gets false.
    bool await_ready() const noexcept { return button == nullptr; }
    void await_suspend(std::coroutine_handle<> h);
    bool await_resume() const noexcept { return result; }
  };
  ClickAwaiter OnClickAsync() { return {this}; }
  void OnDestroy() override;

 private:
  // A suspended coroutine and the place in its awaiter where the outcome is written before it is
  // resumed.
  struct Waiter {
    std::coroutine_handle<> handle;
    bool* result;
  };
  void ResumeWaiters(bool clicked);
  std::vector<Waiter> waiters_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;  // shown while on
  bool isOn() const { return isOn_; }
  // Setting the current value again raises nothing, whatever notify says.
  void SetIsOn(bool value, bool notify = true);
  void SetIsOnWithoutNotify(bool value) { SetIsOn(value, false); }
  void OnPointerClick(PointerEventData& e) override;

 private:
  bool isOn_ = false;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  // Each name runs from the end where the normalised value is 0 to the end where it is 1.
  enum class Direction { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };
  // Changing a limit does not touch the stored value or the visuals; the next SetValue applies it.
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v, bool notify = true);
  void SetValueWithoutNotify(float v) { SetValue(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.Use(); }

 private:
  void UpdateFromPointer(const Vector2& screen);
  void UpdateVisuals();
  // Kept in the units of minValue and maxValue; the normalised value is derived from it.
  float value_ = 0;
};

}  // namespace engine

/*
 * Declares a scroll view driven by pointer events, by script and by a per-frame update. Event
 * handlers and setters move the content at once, while LateUpdate adds spring-back and inertia and
 * reports movement not yet announced. The normalised position is worked out from the current
 * bounds at each request, so resizing the content changes it without any call here.
 */
#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// A scroll view: content moved inside a viewport by dragging, with elasticity at the edges and
// inertia after release. Normalised positions run from 0 (bottom/left) to 1 (top/right).
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // Unrestricted has no edge correction, Elastic can pass an edge and springs back, and Clamped is
  // held at it.
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the scroll view's own rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Smoothing time of the spring-back in seconds; smaller is stiffer.
  float elasticity = 0.1f;
  bool inertia = true;
  // Share of the speed kept per second of coasting: 0 stops at once, 1 does not slow down.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  // In anchoredPosition units per second; LateUpdate sets an axis to 0 once it falls below 1.
  Vector2 velocity{0, 0};
  Event<Vector2> onValueChanged;

  void LateUpdate() override;

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
  void StopMovement() { velocity = {0, 0}; }
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  // Content and view bounds in the viewport's frame.
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  Bounds viewBounds() const;
  Bounds contentBounds() const;

 private:
  RectTransform* view() const;
  float NormalizedAxis(int axis) const;
  void SetNormalizedAxis(float value, int axis);
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentAnchoredPosition(Vector2 position);

  bool dragging_ = false;
  Vector2 pointerStartLocal_{0, 0};
  Vector2 contentStart_{0, 0};
  Vector2 prevPosition_{0, 0};
  // Starts outside the usual range of 0 to 1, so the first update with content normally raises
  // onValueChanged.
  Vector2 lastNormalized_{-1, -1};
};

}  // namespace engine

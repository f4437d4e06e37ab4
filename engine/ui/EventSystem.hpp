#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class World;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
  int depth = 0;  // draw order within its canvas: higher is on top
  Vector2 screenPosition{0, 0};
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  int pointerId = -1;  // -1 the mouse, 0.. touches
  InputButton button = InputButton::Left;
  Vector2 position{0, 0};
  Vector2 delta{0, 0};
  Vector2 pressPosition{0, 0};
  Vector2 scrollDelta{0, 0};
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  bool pressed = false;
  int clickCount = 0;
  double clickTime = 0;
  bool used = false;
  void Use() { used = true; }
};

// Pointer handlers: components that implement them receive the events, found from the hit
// object upwards through its parents (the first object with a handler takes the event).
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

// Routes pointers to the UI. Pointer samples are fed by the window backend or tests and handled
// at the input point of the next frame, in the order they came.
class EventSystem {
 public:
  explicit EventSystem(World& world);

  static EventSystem& current();

  void FeedPointerDown(int pointerId, const Vector2& position);
  void FeedPointerMove(int pointerId, const Vector2& position);
  void FeedPointerUp(int pointerId, const Vector2& position);
  void FeedScroll(int pointerId, const Vector2& position, const Vector2& delta);

  // Every raycast target under a screen point, top-most first.
  std::vector<RaycastResult> RaycastAll(const Vector2& screen) const;
  // Whether the pointer (any when -1 and no mouse is known) is over a UI raycast target.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* g) { selected_ = g; }

  int pixelDragThreshold = 10;

  // Finds the object that handles T, from the object upwards.
  template <class T>
  static GameObject* GetEventHandler(GameObject* from) {
    for (GameObject* g = from; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
      for (T* h : g->GetComponents<T>())
        if (IsLive(h)) return g;
    return nullptr;
  }
  // Calls T's handler on every live component of the object that implements it.
  template <class T, class Fn>
  static bool Execute(GameObject* target, Fn&& fn) {
    if (!target) return false;
    const Ref<GameObject> ref(target);
    bool any = false;
    for (T* h : target->GetComponents<T>()) {
      if (!ref) break;
      if (!IsLive(h)) continue;
      any = true;
      fn(*h);
    }
    return any;
  }
  template <class T, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* from, Fn&& fn) {
    GameObject* g = GetEventHandler<T>(from);
    if (g) Execute<T>(g, fn);
    return g;
  }

 private:
  struct Sample {
    enum class Kind { Down, Move, Up, Scroll } kind;
    int pointerId;
    Vector2 position;
    Vector2 delta;
  };
  template <class T>
  static bool IsLive(T* h) {
    auto* c = dynamic_cast<Component*>(h);
    return c && c->isActiveAndEnabled();
  }
  void Process();
  void HandleSample(const Sample& s);
  void HandleEnterExit(PointerEventData& e, GameObject* newEnter);
  PointerEventData& Pointer(int id);

  World& world_;
  std::vector<Sample> samples_;
  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace engine

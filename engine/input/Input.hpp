#pragma once

#include <set>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/input/KeyCode.hpp"

namespace engine {

class World;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One pointer (finger or mouse) as seen in the current frame. Positions are in pixels with the
// origin at the bottom-left of the screen.
struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // movement since the previous frame
  Vector2 startPosition{0, 0};  // where the pointer went down
  TouchPhase phase = TouchPhase::Began;
  // Has moved farther than the drag threshold from where it went down (stays true once set).
  bool dragging = false;
};

// Pointer and keyboard state of one world, fed by the window backend or by tests. Fed events
// queue up and take effect at the Input phase of the next frame. Touches and the mouse are one
// stream: every pointer is a touch, and mouse button 0 follows the primary pointer (the one that
// went down while no other was down).
//
// A pointer or key changes state at most once per frame: a press and release fed between two
// frames show as down in one frame and up in the next, so a quick tap is never lost.
class InputSystem {
 public:
  explicit InputSystem(World& world);

  // --- feeding ---
  void FeedPointerDown(Vector2 position, int pointerId = 0);
  void FeedPointerMove(Vector2 position, int pointerId = 0);
  void FeedPointerUp(Vector2 position, int pointerId = 0);
  void FeedPointerCancel(int pointerId = 0);
  void FeedKeyDown(KeyCode key);
  void FeedKeyUp(KeyCode key);
  // Mouse buttons other than the primary one (1 right, 2 middle); button 0 is the pointer stream.
  void FeedMouseButtonDown(int button);
  void FeedMouseButtonUp(int button);
  // Focus lost: every pointer is cancelled and every key and button released next frame.
  void ReleaseAll();

  // --- this frame ---
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0}; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they went down; ended and cancelled ones are listed in their last frame.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;

  bool GetKeyDown(KeyCode key) const { return keysDown_.contains(key); }
  bool GetKey(KeyCode key) const { return keysHeld_.contains(key); }
  bool GetKeyUp(KeyCode key) const { return keysUp_.contains(key); }
  bool anyKey() const { return !keysHeld_.empty() || GetMouseButton(0); }
  bool anyKeyDown() const { return !keysDown_.empty() || GetMouseButtonDown(0); }

  // Pixels a pointer must travel from where it went down before it counts as a drag.
  int pixelDragThreshold = 10;

  // Applies the queued events; runs at FramePhase::Input.
  void BeginFrame();

 private:
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, ButtonDown, ButtonUp };
  struct Pending {
    Kind kind;
    int id = 0;  // pointer id, key code or button
    Vector2 position{0, 0};
  };
  struct ButtonState {
    bool held = false, down = false, up = false;
  };
  static constexpr int kButtons = 3;

  // Returns false when the event has to wait for the next frame.
  bool Apply(const Pending& e, std::set<int>& changedPointers, std::set<int>& changedKeys,
             std::set<int>& changedButtons);
  Touch* Find(int fingerId);
  void MoveTouch(Touch& t, Vector2 position);

  std::vector<Pending> queue_;
  std::vector<Touch> touches_;
  std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
  ButtonState primary_;
  ButtonState buttons_[kButtons];
  int primaryId_ = -1;  // pointer driving mouse button 0, -1 when none
  Vector2 mousePosition_{0, 0};
};

// Static forms acting on World::Current().
struct Input {
  static InputSystem& System();

  static void FeedPointerDown(Vector2 position, int pointerId = 0) { System().FeedPointerDown(position, pointerId); }
  static void FeedPointerMove(Vector2 position, int pointerId = 0) { System().FeedPointerMove(position, pointerId); }
  static void FeedPointerUp(Vector2 position, int pointerId = 0) { System().FeedPointerUp(position, pointerId); }
  static void FeedPointerCancel(int pointerId = 0) { System().FeedPointerCancel(pointerId); }
  static void FeedKeyDown(KeyCode key) { System().FeedKeyDown(key); }
  static void FeedKeyUp(KeyCode key) { System().FeedKeyUp(key); }

  static bool GetMouseButtonDown(int button) { return System().GetMouseButtonDown(button); }
  static bool GetMouseButton(int button) { return System().GetMouseButton(button); }
  static bool GetMouseButtonUp(int button) { return System().GetMouseButtonUp(button); }
  static Vector3 mousePosition() { return System().mousePosition(); }
  static int touchCount() { return System().touchCount(); }
  static Touch GetTouch(int index) { return System().GetTouch(index); }
  static bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
  static bool GetKey(KeyCode key) { return System().GetKey(key); }
  static bool GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
  static bool anyKey() { return System().anyKey(); }
  static bool anyKeyDown() { return System().anyKeyDown(); }
  static int pixelDragThreshold() { return System().pixelDragThreshold; }
};

}  // namespace engine

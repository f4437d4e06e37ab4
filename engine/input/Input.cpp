/*
 * Turns fed pointer, key and button events into state that holds for one frame. The Feed methods
 * only queue; BeginFrame, run in the world's Input phase, clears the last frame's down and up
 * flags and passes the queue to Apply in order. An event that would change the same source twice
 * in one frame waits for the next, so a quick press and release shows as down in one frame and up
 * in a later one. One pointer at a time also acts as mouse button 0.
 */
#include "engine/input/Input.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

// The callback captures this, so the system must stay at its address for as long as the world runs
// its phases.
InputSystem::InputSystem(World& world) {
  world.OnPhase(FramePhase::Input, [this] { BeginFrame(); });
}

void InputSystem::FeedPointerDown(Vector2 position, int pointerId) {
  queue_.push_back({Kind::PointerDown, pointerId, position});
}
void InputSystem::FeedPointerMove(Vector2 position, int pointerId) {
  queue_.push_back({Kind::PointerMove, pointerId, position});
}
void InputSystem::FeedPointerUp(Vector2 position, int pointerId) {
  queue_.push_back({Kind::PointerUp, pointerId, position});
}
void InputSystem::FeedPointerCancel(int pointerId) { queue_.push_back({Kind::PointerCancel, pointerId, {}}); }
void InputSystem::FeedKeyDown(KeyCode key) { queue_.push_back({Kind::KeyDown, static_cast<int>(key), {}}); }
void InputSystem::FeedKeyUp(KeyCode key) { queue_.push_back({Kind::KeyUp, static_cast<int>(key), {}}); }

void InputSystem::FeedMouseButtonDown(int button) {
  // Button 0 follows the primary pointer. The range check matters here because Apply indexes
  // buttons_ with this number unchecked.
  if (button <= 0 || button >= kButtons) {
    Log::Warning("Input: mouse button ", button, " cannot be fed this way; feed button 0 as a pointer");
    return;
  }
  queue_.push_back({Kind::ButtonDown, button, {}});
}
void InputSystem::FeedMouseButtonUp(int button) {
  if (button <= 0 || button >= kButtons) {
    Log::Warning("Input: mouse button ", button, " cannot be fed this way; feed button 0 as a pointer");
    return;
  }
  queue_.push_back({Kind::ButtonUp, button, {}});
}

// Drops events not yet applied and queues a release for everything held. Nothing changes until the
// next BeginFrame, where the releases show as ordinary key and button ups and canceled touches.
void InputSystem::ReleaseAll() {
  queue_.clear();
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      queue_.push_back({Kind::PointerCancel, t.fingerId, {}});
  for (KeyCode k : keysHeld_) queue_.push_back({Kind::KeyUp, static_cast<int>(k), {}});
  for (int b = 1; b < kButtons; ++b)
    if (buttons_[b].held) queue_.push_back({Kind::ButtonUp, b, {}});
}

bool InputSystem::GetMouseButtonDown(int button) const {
  if (button == 0) return primary_.down;
  return button > 0 && button < kButtons && buttons_[button].down;
}
bool InputSystem::GetMouseButton(int button) const {
  if (button == 0) return primary_.held;
  return button > 0 && button < kButtons && buttons_[button].held;
}
bool InputSystem::GetMouseButtonUp(int button) const {
  if (button == 0) return primary_.up;
  return button > 0 && button < kButtons && buttons_[button].up;
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input.GetTouch: index ", index, " is out of range (touchCount is ", touchCount(), ")");
    return {};
  }
  return touches_[static_cast<std::size_t>(index)];
}

// A finger lifted this frame is still found, with phase Ended or Canceled, until the next
// BeginFrame.
const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* InputSystem::Find(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void InputSystem::MoveTouch(Touch& t, Vector2 position) {
  if (position != t.position) {
    // Moves within a frame add up: 10 to 14 to 20 gives a delta of 10. A touch that began this
    // frame stays Began even if it moves.
    t.deltaPosition += position - t.position;
    t.position = position;
    if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
  }
  const float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
  // Distance is measured from where the touch started and must exceed the threshold: with 5, a
  // distance of 5 is no drag and 6 is. Once set, dragging stays set even if the finger returns.
  if (!t.dragging && glm::length(t.position - t.startPosition) > threshold) t.dragging = true;
  if (t.fingerId == primaryId_) mousePosition_ = position;
}

// True means the event is used up, including one that is ignored. False means it must wait for the
// next frame, and nothing has been changed. The sets hold the sources that already changed this
// frame.
bool InputSystem::Apply(const Pending& e, std::set<int>& changedPointers, std::set<int>& changedKeys,
                        std::set<int>& changedButtons) {
  switch (e.kind) {
    case Kind::PointerDown: {
      if (Touch* t = Find(e.id)) {
        if (t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
          MoveTouch(*t, e.position);  // already down: the backend repeated itself
          return true;
        }
        return false;  // the same finger lifted this frame: it goes down again next frame
      }
      if (changedPointers.contains(e.id)) return false;
      changedPointers.insert(e.id);
      const bool anyDown = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
      });
      // Only a finger that lands while no other is down becomes primary. If fingers 1 and 2 are
      // down and 1 lifts, button 0 goes up and 2 does not take over. Testing primary_.up keeps
      // button 0 from going up and down again in one frame.
      if (!anyDown && primaryId_ < 0 && !primary_.up) {
        primaryId_ = e.id;
        primary_.held = primary_.down = true;
      }
      touches_.push_back({e.id, e.position, {0, 0}, e.position, TouchPhase::Began, false});
      if (e.id == primaryId_) mousePosition_ = e.position;
      return true;
    }
    case Kind::PointerMove: {
      Touch* t = Find(e.id);
      if (!t) {
        mousePosition_ = e.position;  // hovering
        return true;
      }
      // The ended touch stays listed only to show its end, so the move waits; by the next frame
      // the touch is gone and the move counts as hovering.
      if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
      MoveTouch(*t, e.position);
      return true;
    }
    case Kind::PointerUp:
    case Kind::PointerCancel: {
      Touch* t = Find(e.id);
      if (!t) return true;  // never went down: nothing to release
      // For a tap fed whole within one frame, the down applies now and the up waits here.
      if (changedPointers.contains(e.id)) return false;
      changedPointers.insert(e.id);
      // A cancel carries no position, so the touch keeps its last one. The move must come before
      // primaryId_ is reset, or the mouse position would miss the release point.
      if (e.kind == Kind::PointerUp) MoveTouch(*t, e.position);
      t->phase = e.kind == Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      if (e.id == primaryId_) {
        primary_.held = false;
        primary_.up = true;
        primaryId_ = -1;
      }
      return true;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
      const auto key = static_cast<KeyCode>(e.id);
      const bool down = e.kind == Kind::KeyDown;
      if (keysHeld_.contains(key) == down) return true;  // key repeat, or a release of a key not held
      if (changedKeys.contains(e.id)) return false;
      changedKeys.insert(e.id);
      if (down) {
        keysHeld_.insert(key);
        keysDown_.insert(key);
      } else {
        keysHeld_.erase(key);
        keysUp_.insert(key);
      }
      return true;
    }
    case Kind::ButtonDown:
    case Kind::ButtonUp: {
      ButtonState& b = buttons_[e.id];
      const bool down = e.kind == Kind::ButtonDown;
      if (b.held == down) return true;
      if (changedButtons.contains(e.id)) return false;
      changedButtons.insert(e.id);
      b.held = down;
      (down ? b.down : b.up) = true;
      return true;
    }
  }
  return true;
}

void InputSystem::BeginFrame() {
  // Ended touches must go before the loop below, which would turn them Stationary and keep them
  // alive.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  keysDown_.clear();
  keysUp_.clear();
  primary_.down = primary_.up = false;
  for (ButtonState& b : buttons_) b.down = b.up = false;

  std::set<int> changedPointers, changedKeys, changedButtons;
  // Once an event of a pointer or key waits, every later one of the same source waits too.
  std::set<int> blockedPointers, blockedKeys, blockedButtons;
  std::vector<Pending> later;
  std::vector<Pending> queue;
  // Swapping the queue out lets events be fed during the loop without disturbing the iteration.
  queue.swap(queue_);
  for (const Pending& e : queue) {
    std::set<int>* blocked = nullptr;
    switch (e.kind) {
      case Kind::KeyDown:
      case Kind::KeyUp:
        blocked = &blockedKeys;
        break;
      case Kind::ButtonDown:
      case Kind::ButtonUp:
        blocked = &blockedButtons;
        break;
      default:
        blocked = &blockedPointers;
        break;
    }
    // For a key fed down, up, down in one frame, the first down applies and the up waits. Without
    // the block, the second down would be dropped as a repeat, since the key is still held. With
    // it, the three take effect in three successive frames.
    if (blocked->contains(e.id) || !Apply(e, changedPointers, changedKeys, changedButtons)) {
      blocked->insert(e.id);
      later.push_back(e);
    }
  }
  // Events fed while this ran (none normally) stay after the ones that wait.
  later.insert(later.end(), queue_.begin(), queue_.end());
  queue_ = std::move(later);
}

InputSystem& Input::System() { return World::Current().Service<InputSystem>(); }

}  // namespace engine

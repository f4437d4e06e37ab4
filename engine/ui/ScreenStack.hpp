#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

class World;

// The open panels and popups, the newest on top. At most one modal is open: opening a modal
// closes the one before it, and while a modal is open the pointer reaches only it and what was
// opened over it. Escape (a window's back gesture comes as Escape) closes the top panel; with
// nothing open it raises backWithNothingOpen, which the game answers by pausing.
//
// A panel closed by other means (deactivated or destroyed) simply leaves the stack.
class ScreenStack {
 public:
  explicit ScreenStack(World& world);

  static ScreenStack& current();

  // Activates the panel and puts it on top (moving it there when already open). `close` is how
  // Back closes it; by default it is deactivated.
  void Open(GameObject& panel, bool modal = false, std::function<void()> close = {});
  // Runs the panel's close action and takes it off; false when it was not open.
  bool Close(GameObject& panel);
  // Closes the top panel; false, after raising backWithNothingOpen, when none is open.
  bool Back();

  GameObject* Top() const;
  GameObject* TopModal() const;
  bool IsOpen(const GameObject& panel) const;
  // Bottom first.
  std::vector<GameObject*> Panels() const;
  // Whether the pointer may reach an object while the panels are as they are.
  bool AllowsPointer(const GameObject& object) const;

  Event<> backWithNothingOpen;
  Event<GameObject*> closed;

 private:
  struct Entry {
    Ref<GameObject> panel;
    bool modal = false;
    std::function<void()> close;
  };
  void Prune() const;
  World& world_;
  mutable std::vector<Entry> entries_;
};

}  // namespace engine

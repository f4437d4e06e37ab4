#pragma once

namespace game {

// The in-run display as the debug tools switch it: the screens implement it, the debug tools
// find it in the scene without depending on the screens.
class InRunDisplay {
 public:
  virtual ~InRunDisplay() = default;
  // Shows or hides the whole display.
  virtual void EnableUI(bool enable) = 0;
};

}  // namespace game

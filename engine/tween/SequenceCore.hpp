#pragma once

#include <functional>
#include <vector>

#include "engine/tween/TweenCore.hpp"

namespace engine::detail {

// A timeline of nested tweens and callbacks. The sequence drives its children: moving forward it
// visits them in the order they were added, moving back in reverse, so that several tweens of
// the same property hand over correctly.
class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double start = 0;
    double end = 0;
    TweenCore* tween = nullptr;  // or a callback
    std::function<void()> callback;
  };
  std::vector<Item> items;
  double lastInsert = 0;  // where Join puts the next tween

  SequenceCore() { isSequence = true; }

 protected:
  void Render(int loop, float pos, bool callbacks) override;

 private:
  // Moves the children to local time `to` from `local_`; callbacks passed on the way fire when
  // `callbacks` (one at `local_` too when `inclusive`).
  void MoveTo(double to, bool callbacks, bool inclusive);

  double local_ = -1;  // time inside the loop last shown; -1 before the first
  int renderedLoop_ = 0;
  bool rewound_ = false;
};

}  // namespace engine::detail

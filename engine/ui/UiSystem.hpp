#pragma once

namespace engine {

class World;

// Lays out, at the end of each frame before drawing, every root canvas that holds a live layout
// group or size fitter. A canvas without one has nothing to lay out and is not walked.
class UiSystem {
 public:
  explicit UiSystem(World& world);
  void LayoutAll();

 private:
  World& world_;
};

}  // namespace engine

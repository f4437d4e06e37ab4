#pragma once

namespace engine {

class World;

// Lays out every canvas at the end of each frame, before drawing.
class UiSystem {
 public:
  explicit UiSystem(World& world);
  void LayoutAll();

 private:
  World& world_;
};

}  // namespace engine

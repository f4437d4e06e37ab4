#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace engine {

// Clips its children's drawing and pointer hits to the shape of the image on its object (the
// sprite's declared shape inside the rectangle). Inverted, the children show and take the
// pointer only outside that shape: a hole, as in a tutorial's dimmed screen over the one button
// it points at.
class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;
  bool inverted = false;
  bool WantsUpdate() const override { return false; }

  // The regions an object's masks (RectMask2D and Mask) put on its children, in screen pixels.
  static void RegionsOf(const GameObject& object, std::vector<ClipRegion>& out);
  // Whether the object's own graphic is drawn (false for a mask that hides its graphic).
  static bool ShowsGraphic(const GameObject& object);
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace engine {

class World;

// One draw of the UI pass: triangles in screen pixels (origin bottom-left) with colours, either
// plain, or over a sprite's picture, or over a run of text (drawn white and coloured by the
// vertices).
struct UiDrawBatch {
  enum class Kind { Solid = 0, Sprite = 1, Text = 2 };
  Kind kind = Kind::Solid;
  std::string sprite;  // Sprite: its name in SpriteLibrary
  std::string text;    // Text: the run
  bool bold = false;
  bool italic = false;
  // Only the picture's shape, in the vertex colour (shadows and outlines of images).
  bool silhouette = false;
  // The size the picture or text lands at on the screen, in pixels: SVGs are rendered at this
  // size, text at this height, so both stay sharp.
  Vector2 pixelSize{0, 0};
  UiTriangles triangles;
};

// Everything the canvases of a world draw this frame, back to front: world-space canvases (the
// farthest first), then screen canvases by sorting order, each depth-first with later siblings
// over earlier ones. Masks are applied here; images become their kinds' triangles; materials'
// floats become fills, bar layers and shine; shadows and outlines are drawn behind their
// graphics; texts are laid out as rich text; UI particles become sprites.
class UiDrawList {
 public:
  void Build(World& world, int screenWidth, int screenHeight);
  const std::vector<UiDrawBatch>& batches() const { return batches_; }
  // How many graphics were seen and how many were left out as off-screen or clipped away.
  int graphics() const { return graphics_; }

 private:
  std::vector<UiDrawBatch> batches_;
  // The last frame's triangle lists, emptied, for this frame's batches to fill again.
  std::vector<UiTriangles> spare_;
  int graphics_ = 0;
};

}  // namespace engine

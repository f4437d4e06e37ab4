#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/backend/GlAtlas.hpp"
#include "engine/backend/GlCanvas.hpp"
#include "engine/backend/UiPictures.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace engine {

class World;
struct Color;
struct Rect;

// Draws the canvases on the GL canvas: the UI's draw list (masks, image kinds, materials' floats,
// rich text and particles already made triangles) over the pictures of UiPictures, each uploaded
// once per size it is drawn at. Texts, icons and plain shapes share atlas pages, so a screen of
// them is a few batches.
class UiPainter {
 public:
  explicit UiPainter(GlCanvas& canvas);
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  void Draw(World& world, int screenW, int screenH);
  void FillRect(const Rect& screenRect, const Color& c, int screenH);
  // Bold text on a window point (pixels from the top-left), of the given pixel height; (ax, ay)
  // is the point's place in the text's box, from (0, 0) top-left to (1, 1) bottom-right.
  void DrawText(const std::string& text, float x, float y, float pixelHeight, const Color& c, float ax = 0.5f,
                float ay = 0.5f);
  // The pictures and the font measures the UI is laid out with.
  UiPictures& pictures() { return pictures_; }
  // What the last Draw drew.
  const UiDrawList& drawList() const { return list_; }

 private:
  // Where the picture is drawn from: its place on an atlas page, or, for a large one or one
  // repeated past its edges, a texture of its own.
  GlAtlas::Slot PlaceOf(UiPictures::Entry& e, bool repeats);

  GlCanvas& canvas_;
  GlAtlas atlas_;
  UiPictures pictures_;
  UiDrawList list_;
  std::vector<Vertex2D> vertices_;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/data/TextAnchor.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Camera;

// Text standing in the world (hit points over segments, floating numbers). `size` is the height
// of one line in world units; the backend lays out the glyphs. Lines are split at '\n'.
class WorldText : public Renderer {
 public:
  std::string text;
  Color color = Color::White();
  float size = 1;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float lineSpacing = 1;
  std::string font;  // empty: the default font
  // The least height a line is drawn at, in screen pixels: far text grows to stay readable.
  float minPixelHeight = 0;
  COILFIRE_FIELDS_DERIVED(WorldText, Renderer, text, color, size, anchor, lineSpacing, font, minPixelHeight)

  // Layout estimate (average glyph 0.6 × size wide), anchored at the object's origin.
  Bounds localBounds() const override;
  int lineCount() const;
  // The height of one line as the camera shows it, in screen pixels: `size` projected at the
  // text's place, at least minPixelHeight.
  float ScreenLineHeight(const Camera& camera) const;
};

}  // namespace engine

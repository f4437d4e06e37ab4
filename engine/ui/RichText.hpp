#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"

namespace engine {

class World;
class Text;

// How wide text is: the window backend puts in the real font's measure; headless runs use an
// estimate (an average glyph is 0.55 of the font size), so layouts are the same on every machine.
class TextMetrics {
 public:
  explicit TextMetrics(World&) {}
  // Width of UTF-8 text at font size 1.
  std::function<float(std::string_view text, bool bold)> widthAtOne;
  float lineHeight = 1.2f;  // of the font size
  float descent = 0.25f;    // baseline above the line's bottom, of the font size
  float Width(std::string_view text, float size, bool bold) const;
};

struct TextStyle {
  Color color = Color::White();
  float size = 36;
  bool bold = false;
  bool italic = false;
};

// One piece of parsed rich text: a run of text in one style, an inline sprite or a line break.
struct RichSpan {
  enum class Kind { Text, Sprite, Break } kind = Kind::Text;
  std::string text;    // Text
  std::string sprite;  // Sprite: its name
  TextStyle style;
};

// A laid-out piece in the text's rectangle (local frame, y up): a run of text on one line, or
// an inline sprite box.
struct TextPiece {
  std::string text;
  std::string sprite;
  Rect rect;
  TextStyle style;
};

struct TextLayout {
  std::vector<TextPiece> pieces;
  Vector2 size{0, 0};  // of the text block
  int lines = 0;
  bool fits = true;  // inside the rectangle it was laid out for
};

struct RichText {
  // Tags that are not understood stay as text. `sheet` resolves <sprite index=N>; <size=N> is
  // multiplied by `sizeScale` (what auto-size did to the base size).
  static std::vector<RichSpan> Parse(std::string_view markup, const TextStyle& base, bool richText,
                                     const std::function<std::string(int)>& sheet, float sizeScale = 1);
  // Lines wrapped at spaces within `rect`'s width when `wrap`, placed by the anchor's alignment
  // (TextAnchor as its number).
  static TextLayout Layout(const std::vector<RichSpan>& spans, const Rect& rect, bool wrap, int alignment,
                           float lineSpacing, const TextMetrics& metrics);
  // The text component's layout at a font size (its own resolved size when size <= 0).
  static TextLayout LayoutOf(const Text& text, const Rect& rect, float size = 0);
  // The same, remembered by the component with everything it was made from (its fields, the
  // rectangle, the metrics and the sprite library's generation): a layout asked for again is not
  // made again. The reference holds until the component's next layout.
  static const TextLayout& CachedLayoutOf(const Text& text, const Rect& rect, float size = 0);
};

}  // namespace engine

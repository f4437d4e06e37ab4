/*
 * Estimates the extent of a text block from its character and line counts, without font metrics,
 * and works out how tall a line appears on screen.
 */
#include "engine/render/WorldText.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.hpp"

namespace engine {

int WorldText::lineCount() const {
  if (text.empty()) return 0;
  // A trailing '\n' counts as one more, empty line.
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

Bounds WorldText::localBounds() const {
  std::size_t longest = 0, current = 0;
  for (char c : text) {
    if (c == '\n') {
      longest = std::max(longest, current);
      current = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count UTF-8 characters, not bytes
      ++current;
    }
  }
  longest = std::max(longest, current);
  const float w = static_cast<float>(longest) * 0.6f * size;
  const float h = static_cast<float>(lineCount()) * size * lineSpacing;
  const int a = static_cast<int>(anchor);
  // The anchor is read as a 3 by 3 grid, column a % 3 and row a / 3. Value 0 centres the box at
  // (w/2, -h/2), so the text runs right and down from the origin.
  const float x = (a % 3 == 0) ? w * 0.5f : (a % 3 == 2 ? -w * 0.5f : 0.0f);
  const float y = (a / 3 == 0) ? -h * 0.5f : (a / 3 == 2 ? h * 0.5f : 0.0f);
  return Bounds(Vector3(x, y, 0), Vector3(w, h, 0));
}

float WorldText::ScreenLineHeight(const Camera& camera) const {
  const Vector3 at = transform().position();
  const Vector3 base = camera.WorldToScreenPoint(at);
  // Stepping along the camera's up measures the full line height however the text is turned.
  const Vector3 top = camera.WorldToScreenPoint(at + camera.transform().up() * size);
  return std::max(std::abs(top.y - base.y), minPixelHeight);
}

}  // namespace engine

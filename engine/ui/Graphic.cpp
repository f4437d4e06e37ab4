#include "engine/ui/Graphic.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

void Graphic::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const { return *gameObject().GetComponent<RectTransform>(); }

Color Graphic::DrawColor() const {
  Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

bool Graphic::Raycast(const Vector2& screen) const {
  const RectTransform* r = gameObject().GetComponent<RectTransform>();
  return r && RectTransformUtility::RectangleContainsScreenPoint(*r, screen);
}

float Text::preferredWidth() const {
  std::size_t longest = 0, current = 0;
  for (char ch : text) {
    if (ch == '\n') {
      longest = std::max(longest, current);
      current = 0;
    } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {  // count code points, not bytes
      ++current;
    }
  }
  longest = std::max(longest, current);
  return static_cast<float>(longest) * fontSize * 0.55f;
}

float Text::preferredHeight() const {
  const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
  return static_cast<float>(lines) * fontSize * 1.2f;
}

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

// Colour conversions for data and debug text.
struct ColorUtility {
  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "cyan", "orange", ...).
  // Leaves `out` untouched and answers false for anything else.
  static bool TryParseHtmlString(std::string_view text, Color& out);
  // Upper-case hex without '#', channels clamped to 0..1.
  static std::string ToHtmlStringRGB(const Color& c);
  static std::string ToHtmlStringRGBA(const Color& c);

  // Hue, saturation and value in 0..1; alpha 1.
  static Color HSVToRGB(float h, float s, float v);
  static void RGBToHSV(const Color& c, float& h, float& s, float& v);
};

}  // namespace engine

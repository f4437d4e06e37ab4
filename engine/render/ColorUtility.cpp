/*
 * Converts colours between float channels, HTML-style text and hue/saturation/value. Parsing first
 * packs the colour into one 0xRRGGBBAA integer, whether it came from the name table or from hex
 * digits, and FromRgba unpacks it to floats. Writing goes the other way through Byte and
 * AppendHex, and gives digits without a leading '#'. Hue is a fraction of a full turn from 0 to 1,
 * not degrees.
 */
#include "engine/render/ColorUtility.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

// Names must be lower case, since the text is lowered before the comparison.
constexpr std::array<NamedColor, 22> kNames{{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},    {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},  {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},   {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},   {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},   {"olive", 0x808000FF},  {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"magenta", 0xFF00FFFF},
}};

Color FromRgba(std::uint32_t v) {
  return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
          static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

void AppendHex(std::string& out, int byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[(byte >> 4) & 0xF];
  out += kDigits[byte & 0xF];
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& n : kNames) {
      if (n.name == lower) {
        out = FromRgba(n.rgba);
        return true;
      }
    }
    return false;
  }
  const std::string_view hex = text.substr(1);
  // All digits are checked before any is used, so HexDigit's -1 never reaches the shifts below. A
  // lone "#" passes here and is refused by its length.
  for (char c : hex)
    if (HexDigit(c) < 0) return false;
  std::uint32_t rgba = 0;
  // Multiplying by 17 doubles a digit: 0x8 * 17 = 0x88. "#F80" becomes 0xFF8800, and the missing
  // alpha is filled with FF.
  if (hex.size() == 3 || hex.size() == 4) {
    // Short form: each digit doubled.
    for (char c : hex) rgba = (rgba << 8) | static_cast<std::uint32_t>(HexDigit(c) * 17);
    if (hex.size() == 3) rgba = (rgba << 8) | 0xFF;
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (char c : hex) rgba = (rgba << 4) | static_cast<std::uint32_t>(HexDigit(c));
    if (hex.size() == 6) rgba = (rgba << 8) | 0xFF;
  } else {
    return false;
  }
  out = FromRgba(rgba);
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& c) {
  std::string out;
  AppendHex(out, Byte(c.r));
  AppendHex(out, Byte(c.g));
  AppendHex(out, Byte(c.b));
  return out;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& c) {
  std::string out = ToHtmlStringRGB(c);
  AppendHex(out, Byte(c.a));
  return out;
}

Color ColorUtility::HSVToRGB(float h, float s, float v) {
  // Wraps the hue into one turn: 1.25 and -0.75 both become 0.25. v is not clamped, so values
  // above 1 carry through to the channels.
  h = h - std::floor(h);
  s = std::clamp(s, 0.0f, 1.0f);
  const float scaled = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 after wrapping; the remainder turns sector 6
  // back into 0.
  const int sector = static_cast<int>(scaled) % 6;
  const float f = scaled - std::floor(scaled);
  // p is the lowest channel, q falls and t rises across a sector. Hue 0.25 with s = v = 1 scales
  // to 1.5: sector 1, f = 0.5, q = 0.5, giving (0.5, 1, 0).
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

void ColorUtility::RGBToHSV(const Color& c, float& h, float& s, float& v) {
  const float hi = std::max({c.r, c.g, c.b});
  const float lo = std::min({c.r, c.g, c.b});
  const float d = hi - lo;
  v = hi;
  s = hi > 0 ? d / hi : 0;
  // Greys have no hue; returning 0 also avoids dividing by zero below.
  if (d <= 0) {
    h = 0;
    return;
  }
  float sixths;
  if (hi == c.r) {
    sixths = (c.g - c.b) / d;
  } else if (hi == c.g) {
    sixths = 2 + (c.b - c.r) / d;
  } else {
    sixths = 4 + (c.r - c.g) / d;
  }
  h = sixths / 6.0f;
  // Colours between magenta and red come out negative: (1, 0, 0.5) gives -0.5 sixths, or -0.083,
  // which becomes 0.917.
  if (h < 0) h += 1;
}

}  // namespace engine

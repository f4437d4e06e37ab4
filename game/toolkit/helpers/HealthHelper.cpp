/*
 * Shortens a float to text by dividing it by 1000 until it is below 1000, the number of divisions
 * choosing the suffix.
 */
#include "game/toolkit/helpers/HealthHelper.hpp"

#include <charconv>
#include <cmath>

#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

std::string HealthHelper::GetDigits(int index) {
  return index >= 0 && index < static_cast<int>(DIGITS.size()) ? DIGITS[static_cast<std::size_t>(index)] : "";
}

std::string HealthHelper::Format(float value) {
  if (std::isnan(value)) return "NaN";
  // The reduction below would never end.
  if (std::isinf(value)) return value < 0 ? "-\u221E" : "\u221E";

  const std::string sign = value < 0 ? "-" : "";
  float a = std::fabs(value);
  std::string number;
  int n = 0;
  if (a < 100) {
    // Halves go to the even neighbour here, so 2.5 shows as 2 and 3.5 as 4.
    number = std::to_string(Brightforge::Helpers::Helpers::RoundToInt(a));
  } else if (a < 1000) {
    // Cut rather than rounded, so 999.9 shows as 999 and never as 1000 without a suffix.
    number = std::to_string(static_cast<long long>(std::floor(a)));
  } else {
    while (a >= 1000) {
      a /= 1000.0f;
      ++n;
    }
    if (a >= 100) {
      number = std::to_string(static_cast<long long>(std::floor(a)));
    } else {
      // Invariant: "." whatever the device's language.
      char text[32];
      const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(a), std::chars_format::fixed, 1).ptr;
      number.assign(text, end);
      // Drops the point along with the zero: 2000 becomes 2.0 and then 2K, while 1500 stays 1.5K.
      if (!number.empty() && number.back() == '0') number.resize(number.size() - 2);
    }
  }
  // A tiny negative amount that rounds to zero is just zero.
  if (number == "0") return number;
  return sign + number + GetDigits(n);
}

}  // namespace game

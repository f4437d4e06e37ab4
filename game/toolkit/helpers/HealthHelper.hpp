#pragma once

#include <array>
#include <string>

namespace game {

// The short hit-point text drawn on segments, bats, breakables and floating numbers: whole numbers
// below 1000, then a reduced number with a magnitude suffix (1.5K, 12M, 250B).
class HealthHelper {
 public:
  static inline const std::array<std::string, 6> DIGITS = {"", "K", "M", "B", "T", "Qa"};

  static std::string Format(float value);

 private:
  static std::string GetDigits(int index);
};

}  // namespace game

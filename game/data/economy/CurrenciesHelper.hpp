#pragma once

#include <string>

namespace game {

// The one formatter of coin and gem amounts: whole numbers below 1000, then one to three
// significant digits with a magnitude suffix ("1.23K", "12.3K", "123K").
class CurrenciesHelper {
 public:
  static constexpr const char* DIGITS[] = {"", "K", "M", "B", "T", "Qa"};

  static std::string Format(float value);

 private:
  static std::string GetDigits(int index);
};

}  // namespace game

#include "game/data/economy/CurrenciesHelper.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace game {

namespace {

// `value` (1 up to below 1000) with `decimals` decimals, "." as the point: taken to seven
// significant digits first, then the last decimal rounded half away from zero.
std::string Fixed(float value, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
  // buf is "d.dddddde+XX"
  std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 6);
  const int exponent = std::atoi(buf + 9);
  long long n = std::stoll(digits);  // value = n * 10^(exponent - 6)
  int shift = exponent - 6 + decimals;
  for (; shift > 0; --shift) n *= 10;
  if (shift < 0) {
    long long divisor = 1;
    for (; shift < 0; ++shift) divisor *= 10;
    n = (n + divisor / 2) / divisor;
  }
  std::string text = std::to_string(n);
  if (decimals == 0) return text;
  if (static_cast<int>(text.size()) <= decimals) text.insert(0, decimals + 1 - text.size(), '0');
  text.insert(text.end() - decimals, '.');
  return text;
}

}  // namespace

std::string CurrenciesHelper::GetDigits(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(DIGITS))) return "";
  return DIGITS[index];
}

std::string CurrenciesHelper::Format(float value) {
  if (value < 100) return std::to_string(static_cast<long long>(std::nearbyint(value)));  // halves to even
  if (value < 1000) return std::to_string(static_cast<long long>(std::floor(value)));
  int n = 0;
  while (value >= 1000) {
    value /= 1000;
    ++n;
  }
  std::string text;
  if (value >= 100) {
    text = std::to_string(static_cast<long long>(std::floor(value)));
  } else if (value >= 10) {
    text = Fixed(value, 1);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
  } else {
    text = Fixed(value, 2);
    if (text.ends_with('0')) {
      text.pop_back();
      if (text.ends_with('0')) text.resize(text.size() - 2);
    }
  }
  return text + GetDigits(n);
}

}  // namespace game

/*
 * Turns saved date texts into time points and remaining spans into countdown labels, all without
 * state of its own. Until gives a signed span, and the text methods pass it through Split, which
 * clamps it for display.
 */
#include "game/store/shop/StoreTimes.hpp"

#include "engine/platform/Culture.hpp"

namespace game {

namespace {
struct Parts {
  long long days, hours, totalHours, minutes, seconds;
};
// A span already over reads as zero rather than as negative parts.
Parts Split(StoreTimes::Seconds left) {
  const long long s = left.count() > 0 ? left.count() : 0;
  return {s / 86400, (s / 3600) % 24, s / 3600, (s / 60) % 60, s % 60};
}
std::string N(long long v) { return std::to_string(v); }
}  // namespace

std::optional<std::chrono::sys_seconds> StoreTimes::Parse(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return engine::Culture::ParseDate(text);
}

std::string StoreTimes::Format(std::chrono::sys_seconds time) { return engine::Culture::FormatDate(time); }

StoreTimes::Seconds StoreTimes::Until(std::chrono::sys_seconds end) { return end - engine::Culture::Now(); }

std::string StoreTimes::WindowText(std::optional<Seconds> left) {
  if (!left) return "0h 0m";
  const Parts p = Split(*left);
  // An overdue span also lands here and reads "0s".
  if (*left < std::chrono::minutes(1)) return N(p.seconds) + "s";
  if (*left < std::chrono::hours(1)) return N(p.minutes) + "m";
  return N(p.totalHours) + "h " + N(p.minutes) + "m";
}

std::string StoreTimes::LadderText(std::optional<Seconds> left) {
  if (!left) return "0h 0m";
  const Parts p = Split(*left);
  if (*left < std::chrono::minutes(1)) return N(p.seconds) + "s";
  if (*left < std::chrono::hours(1)) return N(p.minutes) + "m " + N(p.seconds) + "s";
  // Must come before the last return, because hours wraps at 24: 26 hours read "1D", not "2h 0m".
  if (*left >= std::chrono::hours(24)) return N(p.days) + "D";
  return N(p.hours) + "h " + N(p.minutes) + "m";
}

std::string StoreTimes::OfferText(Seconds left) {
  const Parts p = Split(left);
  return N(p.totalHours) + "h " + N(p.minutes) + "m " + N(p.seconds) + "s";
}

}  // namespace game

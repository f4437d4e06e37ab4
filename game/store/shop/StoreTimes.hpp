#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace game {

// The shop's countdown texts and saved times. Saved times are texts in the game's one date format
// (engine::Culture); a text that is no date reads as nothing.
class StoreTimes {
 public:
  using Seconds = std::chrono::seconds;

  static std::optional<std::chrono::sys_seconds> Parse(const std::string& text);
  static std::string Format(std::chrono::sys_seconds time);
  // Time from now to `end` (negative once over).
  static Seconds Until(std::chrono::sys_seconds end);

  // The free-reward window: "{s}s" under a minute, "{m}m" under an hour, else "{h}h {m}m" with
  // the whole hours. An empty (or unreadable) end reads "0h 0m".
  static std::string WindowText(std::optional<Seconds> left);
  // The reward ladder: "{s}s", "{m}m {s}s", "{h}h {m}m" under a day, else "{d}D".
  static std::string LadderText(std::optional<Seconds> left);
  // A time-limited offer: "{h}h {m}m {s}s" with the total hours, so 26 hours read "26h 0m 0s".
  static std::string OfferText(Seconds left);
};

}  // namespace game

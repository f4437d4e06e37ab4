#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One fixed culture for every number and date the game writes or reads back: "." as the decimal
// point, no group separators, dates as "MM/dd/yyyy HH:mm:ss" in UTC. Saved text therefore reads the
// same on every machine, whatever the user's locale.
//
// Numbers are written in the shortest text that reads back to the same value (12345678 stays
// "12345678", 0.1f is "0.1"). Parsing is tolerant of surrounding white space and a leading "+",
// and refuses anything else that is not part of the number.
class Culture {
 public:
  static std::string FormatFloat(float value);
  static std::optional<float> ParseFloat(std::string_view text);
  static std::string FormatDouble(double value);
  static std::optional<double> ParseDouble(std::string_view text);
  static std::string FormatInt(long long value);
  static std::optional<int> ParseInt(std::string_view text);

  // "MM/dd/yyyy HH:mm:ss", 24-hour clock, UTC.
  static std::string FormatDate(std::chrono::sys_seconds time);
  // Reads "M/d/yyyy", optionally followed by "H:mm" or "H:mm:ss" and an optional "AM"/"PM", or the
  // ISO form "yyyy-MM-dd[ T]HH:mm[:ss][Z]". Nothing when the text is no valid date of years 1..9999.
  static std::optional<std::chrono::sys_seconds> ParseDate(std::string_view text);

  // The earliest date the format holds (01/01/0001 00:00:00), what unreadable saved dates count as.
  static std::chrono::sys_seconds MinDate();
  static std::chrono::sys_seconds Now();
};

}  // namespace engine

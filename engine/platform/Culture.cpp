/*
 * Converts numbers with from_chars and to_chars, which ignore the locale, and dates with a small
 * hand-written cursor. ParseDate trims the text and picks the slash or the ISO reader; both
 * collect fields through Reader and leave the calendar and range checks to MakeDate. A text that
 * cannot be read comes back as an empty optional at each step, and the callers pass that straight
 * on. Formatting and parsing are meant to be inverses, so a change to one side needs the matching
 * change on the other.
 */
#include "engine/platform/Culture.hpp"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace engine {
namespace {

// The casts matter: isspace is undefined for a negative char, which bytes above 0x7F can be.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// from_chars refuses a leading "+"; the culture allows one (but not "+-1").
std::string_view StripPlus(std::string_view text) {
  // "+5" becomes "5". A lone "+", "+-1" and "++1" keep their sign, and from_chars then refuses
  // them.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

// The number must fill the whole trimmed text: "12abc" stops short of the end and is refused, as
// is "2147483648" for an int, which is out of range. For floating types "1e5", "inf" and "nan" are
// accepted too; the preference store relies on the last two.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  text = StripPlus(Trim(text));
  if (text.empty()) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>) {
    r = std::from_chars(text.data(), end, value, std::chars_format::general);
  } else {
    r = std::from_chars(text.data(), end, value);
  }
  if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return value;
}

template <class T>
std::string FormatShortest(T value) {
  // The shortest form of a double or a 64-bit integer takes well under 64 characters, so the
  // result's error code needs no check.
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

// A small cursor over the date text.
struct Reader {
  std::string_view text;
  std::size_t at = 0;

  bool Done() const { return at >= text.size(); }
  bool Eat(char c) {
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  void SkipSpaces() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  // minDigits..maxDigits decimal digits.
  std::optional<int> Number(int minDigits, int maxDigits) {
    int value = 0;
    int digits = 0;
    // The digit limit also keeps value from overflowing. On failure the cursor may already have
    // moved, so a caller has to give up and not try another reading from here.
    while (at < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[at]))) {
      value = value * 10 + (text[at] - '0');
      ++at;
      ++digits;
    }
    if (digits < minDigits) return std::nullopt;
    // A longer run of digits is refused, not split: with a maximum of 4, "20245" is no year 2024
    // followed by a 5.
    if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
    return value;
  }
  // Only the text is upper-cased, so word must be given in capitals. The cursor moves just when
  // the whole word matches.
  bool EatWordIgnoringCase(std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    }
    at += word.size();
    return true;
  }
};

std::optional<std::chrono::sys_seconds> MakeDate(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  // Month and day are left to ymd.ok() below, which knows month lengths and leap years: 02/29/2024
  // passes and 02/29/2023 does not. A second of 60 is refused.
  if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  const year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                           std::chrono::day(static_cast<unsigned>(day))};
  if (!ymd.ok()) return std::nullopt;
  return sys_days(ymd) + hours(hour) + minutes(minute) + seconds(second);
}

// Optional "H:mm[:ss] [AM|PM]" after the date.
bool ReadTime(Reader& r, int& hour, int& minute, int& second) {
  r.SkipSpaces();
  // A date with no time is good; the outputs keep the zeros the caller put there.
  if (r.Done()) return true;
  const auto h = r.Number(1, 2);
  if (!h || !r.Eat(':')) return false;
  const auto m = r.Number(2, 2);
  if (!m) return false;
  hour = *h;
  minute = *m;
  if (r.Eat(':')) {
    const auto s = r.Number(2, 2);
    if (!s) return false;
    second = *s;
  }
  r.SkipSpaces();
  const bool am = r.EatWordIgnoringCase("AM");
  const bool pm = !am && r.EatWordIgnoringCase("PM");
  if (am || pm) {
    if (hour < 1 || hour > 12) return false;
    // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15. Without AM or PM the hour goes on
    // unchecked, and MakeDate refuses anything above 23.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  return r.Done();
}

std::optional<std::chrono::sys_seconds> ParseCultureDate(std::string_view text) {
  Reader r{text};
  const auto month = r.Number(1, 2);
  if (!month || !r.Eat('/')) return std::nullopt;
  const auto day = r.Number(1, 2);
  if (!day || !r.Eat('/')) return std::nullopt;
  const auto year = r.Number(4, 4);
  if (!year) return std::nullopt;
  int hour = 0, minute = 0, second = 0;
  if (!ReadTime(r, hour, minute, second)) return std::nullopt;
  return MakeDate(*year, *month, *day, hour, minute, second);
}

std::optional<std::chrono::sys_seconds> ParseIsoDate(std::string_view text) {
  Reader r{text};
  const auto year = r.Number(4, 4);
  if (!year || !r.Eat('-')) return std::nullopt;
  const auto month = r.Number(2, 2);
  if (!month || !r.Eat('-')) return std::nullopt;
  const auto day = r.Number(2, 2);
  if (!day) return std::nullopt;
  int hour = 0, minute = 0, second = 0;
  if (!r.Done()) {
    // Once anything follows the day, a full two-digit hour and minute are required; "2024-01-02T"
    // alone is refused.
    if (!r.Eat('T') && !r.Eat(' ')) return std::nullopt;
    const auto h = r.Number(2, 2);
    if (!h || !r.Eat(':')) return std::nullopt;
    const auto m = r.Number(2, 2);
    if (!m) return std::nullopt;
    hour = *h;
    minute = *m;
    if (r.Eat(':')) {
      const auto s = r.Number(2, 2);
      if (!s) return std::nullopt;
      second = *s;
    }
    // The time counts as UTC with or without the "Z". An offset such as "+02:00" is left over and
    // fails the test below.
    r.Eat('Z');
    if (!r.Done()) return std::nullopt;
  }
  return MakeDate(*year, *month, *day, hour, minute, second);
}

}  // namespace

std::string Culture::FormatFloat(float value) { return FormatShortest(value); }
std::optional<float> Culture::ParseFloat(std::string_view text) { return ParseWhole<float>(text); }
std::string Culture::FormatDouble(double value) { return FormatShortest(value); }
std::optional<double> Culture::ParseDouble(std::string_view text) { return ParseWhole<double>(text); }
std::string Culture::FormatInt(long long value) { return FormatShortest(value); }
std::optional<int> Culture::ParseInt(std::string_view text) { return ParseWhole<int>(text); }

std::string Culture::FormatDate(std::chrono::sys_seconds time) {
  using namespace std::chrono;
  // floor rounds down before 1970 as well, so the time of day is not negative: one second before
  // the epoch gives 12/31/1969 and 23:59:59.
  const sys_days day = floor<days>(time);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> clock{time - day};
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
  return buffer;
}

std::optional<std::chrono::sys_seconds> Culture::ParseDate(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  // A slash anywhere selects the month-first form, with no second try as ISO when that fails.
  if (text.find('/') != std::string_view::npos) return ParseCultureDate(text);
  return ParseIsoDate(text);
}

std::chrono::sys_seconds Culture::MinDate() {
  using namespace std::chrono;
  // Year 1 is also the lowest MakeDate accepts, so this date survives being written and read back.
  return sys_days(year_month_day{year(1), January, day(1)});
}

std::chrono::sys_seconds Culture::Now() {
  // Fractions are dropped because the written form holds whole seconds; the result equals what
  // ParseDate reads from its own text.
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace engine

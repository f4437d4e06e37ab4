/*
 * Pins down how numbers and dates are turned into text and read back, independent of regional
 * habits: a point as decimal sign, no digit grouping, dates month first and in UTC. Tables fix the
 * exact spelling and the refused inputs, and pseudo-random bit patterns widen the round trip
 * beyond the chosen values. Parsers return an optional, so a refusal is an empty result and has to
 * be told apart from a parsed zero.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/Culture.hpp"
#include "engine/platform/Random.hpp"

using engine::Culture;

namespace {

using Seconds = std::chrono::sys_seconds;
// Lets the date tests state their expectations as plain Unix seconds.
Seconds At(long long unixSeconds) { return Seconds(std::chrono::seconds(unixSeconds)); }

TEST(Culture, FloatsAreWrittenShortestAndReadBackExactly) {
  struct Case {
    float value;
    const char* text;
  };
  // The text is the shortest that still reads back as the same float, so 2/3 needs seven digits
  // and 0.0001 becomes "1e-04", one character less than the plain form.
  const Case cases[] = {
      {0.1f, "0.1"},
      {12345678.0f, "12345678"},
      {16777216.0f, "16777216"},
      {1.5f, "1.5"},
      {-2.25f, "-2.25"},
      {100.0f, "100"},
      {0.0001f, "1e-04"},
      {1e20f, "1e+20"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},
      {0.3f, "0.3"},
      {2.0f / 3.0f, "0.6666667"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Culture::FormatFloat(c.value), c.text);
    const auto back = Culture::ParseFloat(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    // Bits are compared because -0.0f == 0.0f holds, which would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(c.value)) << c.text;
  }
}

TEST(Culture, ArbitraryFloatsAndDoublesRoundTrip) {
  // The fixed seed keeps a failure repeatable.
  engine::RandomGenerator random(99);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bits = random.NextUInt();
    const float f = std::bit_cast<float>(bits);
    // Bit patterns with all exponent bits set are infinities or NaNs and are left out. The skip
    // also drops this round's double.
    if (!std::isfinite(f)) continue;
    const auto back = Culture::ParseFloat(Culture::FormatFloat(f));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), bits) << Culture::FormatFloat(f);

    // Widening before the shift is required, as shifting a 32-bit value by 32 is undefined.
    const std::uint64_t dbits = (static_cast<std::uint64_t>(random.NextUInt()) << 32) | random.NextUInt();
    const double d = std::bit_cast<double>(dbits);
    if (!std::isfinite(d)) continue;
    const auto dback = Culture::ParseDouble(Culture::FormatDouble(d));
    ASSERT_TRUE(dback.has_value());
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*dback), dbits) << Culture::FormatDouble(d);
  }
  EXPECT_EQ(Culture::FormatDouble(0.1), "0.1");
  EXPECT_EQ(Culture::FormatDouble(12345678.0), "12345678");
}

TEST(Culture, NumberParsingIsTolerantOfSpaceAndSignOnly) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // Blanks at the ends and one sign are accepted. A comma is neither decimal sign nor grouping,
  // and 1e50, too large for a float, gives nothing rather than infinity.
  const Case cases[] = {
      {"1.5", 1.5f},           {"  1.5\t", 1.5f},      {"+2", 2.0f},           {"-0.25", -0.25f},
      {"1e3", 1000.0f},        {"1E-2", 0.01f},        {".5", 0.5f},           {"1,5", std::nullopt},
      {"1 000", std::nullopt}, {"1.5x", std::nullopt}, {"", std::nullopt},     {"  ", std::nullopt},
      {"--1", std::nullopt},   {"+-1", std::nullopt},  {"0x10", std::nullopt}, {"1e50", std::nullopt},
  };
  // Comparing optionals covers both outcomes: an empty one equals only another empty one.
  for (const auto& c : cases) EXPECT_EQ(Culture::ParseFloat(c.text), c.value) << "\"" << c.text << "\"";
  EXPECT_EQ(Culture::ParseDouble(" 2.5 "), 2.5);
  EXPECT_EQ(Culture::ParseDouble("2,5"), std::nullopt);
}

TEST(Culture, IntegersInThe32BitRange) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // Both ends of the range are accepted, and 2147483648, one past the maximum, is refused instead
  // of wrapping.
  const Case cases[] = {
      {"42", 42},
      {" -7 ", -7},
      {"+3", 3},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", std::nullopt},
      {"1.0", std::nullopt},
      {"1,000", std::nullopt},
      {"0x10", std::nullopt},
      {"", std::nullopt},
      {"12abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Culture::ParseInt(c.text), c.value) << "\"" << c.text << "\"";
  EXPECT_EQ(Culture::FormatInt(-1234567), "-1234567");
  EXPECT_EQ(Culture::FormatInt(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(Culture, DatesAreWrittenMonthDayYearInUtc) {
  EXPECT_EQ(Culture::FormatDate(At(1709211909)), "02/29/2024 13:05:09");
  EXPECT_EQ(Culture::FormatDate(At(0)), "01/01/1970 00:00:00");
  EXPECT_EQ(Culture::FormatDate(At(253402300799)), "12/31/9999 23:59:59");
  EXPECT_EQ(Culture::FormatDate(Culture::MinDate()), "01/01/0001 00:00:00");
  EXPECT_EQ(Culture::MinDate(), At(-62135596800));
  const auto now = Culture::Now();
  // The text has no fraction of a second, so this holds only if Now() is already in whole seconds.
  EXPECT_EQ(Culture::ParseDate(Culture::FormatDate(now)), now);
}

TEST(Culture, DateParsing) {
  struct Case {
    const char* text;
    // Empty when the text must be refused.
    std::optional<long long> unix;
  };
  // Missing parts count as zero: without ":09" the result is 9 seconds lower, and a bare date
  // means midnight. With AM/PM, hour 12 is special: the two 12/25/2026 rows lie 43200 seconds,
  // half a day, apart.
  const Case cases[] = {
      {"02/29/2024 13:05:09", 1709211909},
      {"  02/29/2024 13:05:09 ", 1709211909},
      {"2/29/2024 1:05:09 PM", 1709211909},
      {"2/29/2024 1:05:09 pm", 1709211909},
      {"02/29/2024 13:05", 1709211900},
      {"02/29/2024", 1709164800},
      {"12/25/2026 12:00:00 AM", 1798156800},
      {"12/25/2026 12:00:00 PM", 1798200000},
      {"2024-02-29T13:05:09Z", 1709211909},
      {"2024-02-29 13:05:09", 1709211909},
      {"01/01/0001 00:00:00", -62135596800},
      {"02/29/2023 00:00:00", std::nullopt},  // not a leap year
      {"13/01/2024 00:00:00", std::nullopt},
      {"00/10/2024 00:00:00", std::nullopt},
      {"01/01/2024 24:00:00", std::nullopt},
      {"01/01/2024 13:00:00 PM", std::nullopt},
      {"01/01/2024 10:60:00", std::nullopt},
      {"01/01/24 10:00:00", std::nullopt},
      {"29.02.2024 13:05:09", std::nullopt},
      {"01/01/2024 10:00:00 extra", std::nullopt},
      {"0", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = Culture::ParseDate(c.text);
    if (c.unix) {
      // Stops before the dereference below, which is undefined on an empty optional.
      ASSERT_TRUE(parsed.has_value()) << "\"" << c.text << "\"";
      EXPECT_EQ(*parsed, At(*c.unix)) << "\"" << c.text << "\"";
    } else {
      EXPECT_FALSE(parsed.has_value()) << "\"" << c.text << "\"";
    }
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/toolkit/helpers/HealthHelper.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

using Brightforge::Helpers::Helpers;

namespace {

struct RoundCase {
  float in;
  int out;
};

TEST(HelpersRounding, RoundToIntSendsHalvesToTheEvenNeighbour) {
  const RoundCase cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},    {-0.5f, 0},
                             {-1.5f, -2}, {-2.5f, -2}, {-3.5f, -4}, {2.4999f, 2}, {2.6f, 3},
                             {-2.6f, -3}, {0.0f, 0},   {-0.0f, 0},  {99.5f, 100}, {100.5f, 100}};
  for (const auto& c : cases) EXPECT_EQ(Helpers::RoundToInt(c.in), c.out) << "RoundToInt(" << c.in << ")";
}

TEST(HelpersRounding, RoundToIntOfNotANumberIsZeroAndHugeValuesSaturate) {
  EXPECT_EQ(Helpers::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Helpers::RoundToInt(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(Helpers::RoundToInt(-std::numeric_limits<float>::infinity()), std::numeric_limits<int>::min());
}

struct MultipleCase {
  float value, multiple, out;
};

TEST(HelpersRounding, RoundToNearestMultiple) {
  const MultipleCase cases[] = {{10, 5, 10},  {7.5f, 5, 10},  {12.5f, 5, 10},  {6.5f, 1, 6},
                                {7.5f, 1, 8}, {-7.5f, 1, -8}, {-7.5f, 5, -10}, {3.2f, 1, 3}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Helpers::RoundToNearestMultiple(c.value, c.multiple), c.out)
        << "RoundToNearestMultiple(" << c.value << ", " << c.multiple << ")";
  EXPECT_THROW(Helpers::RoundToNearestMultiple(3, 0), std::invalid_argument);
}

TEST(HelpersPickers, ClampedElementKeepsTheEndRowsForOutOfRangeLevels) {
  const std::vector<int> table = {10, 20, 30};
  EXPECT_EQ(Helpers::GetClampedElement(table, -5), 10);
  EXPECT_EQ(Helpers::GetClampedElement(table, 1), 20);
  EXPECT_EQ(Helpers::GetClampedElement(table, 7), 30);
  EXPECT_EQ(Helpers::GetClampedElement(std::vector<int>{}, 0), 0);
  const std::vector<const char*> refs;
  EXPECT_EQ(Helpers::GetClampedElement(refs, 3), nullptr);
  // A sequence without indexing is copied first.
  const std::list<float> curve = {1.5f, 2.5f};
  EXPECT_EQ(Helpers::GetClampedElement(curve, 9), 2.5f);
}

TEST(HelpersPickers, LoopedElementWrapsAndRefusesNegativeIndices) {
  const std::vector<std::string> list = {"a", "b", "c"};
  EXPECT_EQ(Helpers::GetLoopedElement(list, 4), "b");
  EXPECT_EQ(Helpers::GetLoopedElement(list, 3), "a");
  EXPECT_EQ(Helpers::GetLoopedElement(std::vector<std::string>{}, 3), "");
  EXPECT_THROW(Helpers::GetLoopedElement(list, -1), std::out_of_range);
}

TEST(HelpersPickers, ShuffleOfEmptyOrSingleListsDrawsNothing) {
  auto& gen = Helpers::rng();
  gen.InitState(42);
  std::vector<int> empty;
  Helpers::Shuffle(empty);
  std::vector<int> one = {7};
  Helpers::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  engine::RandomGenerator reference(42);
  EXPECT_EQ(gen.NextUInt(), reference.NextUInt());
}

TEST(HelpersPickers, ShuffleIsFisherYatesFromTheEnd) {
  Helpers::rng().InitState(7);
  std::vector<int> list = {0, 1, 2, 3, 4};
  Helpers::Shuffle(list);
  engine::RandomGenerator reference(7);
  std::vector<int> expected = {0, 1, 2, 3, 4};
  for (int n = 5; n > 1; --n) {
    const int k = reference.Range(0, n);
    std::swap(expected[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(n - 1)]);
  }
  EXPECT_EQ(list, expected);
  EXPECT_EQ(Helpers::rng().NextUInt(), reference.NextUInt());  // n - 1 draws, no more
}

TEST(HelpersPickers, GetRandomDrawsOnceFromTheGlobalSource) {
  const std::vector<int> list = {4, 5, 6};
  engine::Random::InitState(3);
  const int v = Helpers::GetRandom(list);
  engine::RandomGenerator reference(3);
  EXPECT_EQ(v, list[static_cast<std::size_t>(reference.Range(0, 3))]);
  EXPECT_EQ(Helpers::GetRandom(std::vector<int*>{}), nullptr);  // no draw
  EXPECT_EQ(engine::Random::Shared().NextUInt(), reference.NextUInt());
}

TEST(HelpersMisc, IndexOfTryGetValueCaseAndRepeat) {
  EXPECT_EQ(Helpers::IndexOf(std::vector<int>{3, 4, 4}, 4), 1);
  EXPECT_EQ(Helpers::IndexOf(std::vector<int>{3}, 9), -1);

  int out = -1;
  EXPECT_TRUE(Helpers::TryGetValue(std::optional<int>(5), out));
  EXPECT_EQ(out, 5);
  EXPECT_FALSE(Helpers::TryGetValue(std::optional<int>(), out));
  EXPECT_EQ(out, 0);

  int calls = 0;
  EXPECT_EQ(Helpers::Case(3, 3, [&] { ++calls; }), 3);
  EXPECT_EQ(Helpers::Case(3, 4, [&] { ++calls; }), 3);
  EXPECT_EQ(calls, 1);

  std::vector<int> seen;
  Helpers::Repeat(0, [&](int i) { seen.push_back(i); });
  Helpers::Repeat(-1, [&](int i) { seen.push_back(i); });
  EXPECT_TRUE(seen.empty());
  Helpers::Repeat(3, [&](int i) { seen.push_back(i); });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  int plain = 0;
  Helpers::Repeat(2, [&] { ++plain; });
  EXPECT_EQ(plain, 2);
}

struct FormatCase {
  float value;
  const char* text;
};

TEST(HealthHelperFormat, ShortNumberTable) {
  const FormatCase cases[] = {
      {0.4f, "0"},
      {2.5f, "2"},
      {3.5f, "4"},
      {99.5f, "100"},
      {99.4f, "99"},
      {150.9f, "150"},
      {999.99f, "999"},
      {1000, "1K"},
      {1500, "1.5K"},
      {10500, "10.5K"},
      {12000, "12K"},
      {12340, "12.3K"},
      {99960, "100K"},
      {250000, "250K"},
      {999999, "999K"},
      {1000000, "1M"},
      {2500000000.0f, "2.5B"},
      {3.2e12f, "3.2T"},
      {4.5e15f, "4.5Qa"},
      {-1500, "-1.5K"},
      {-0.0f, "0"},
      {-42, "-42"},
      {2e18f, "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::HealthHelper::Format(c.value), c.text) << "Format(" << c.value << ")";
}

TEST(HealthHelperFormat, NoNegativeZeroAndFixedTextsForNonFiniteAmounts) {
  EXPECT_EQ(game::HealthHelper::Format(-0.4f), "0");
  EXPECT_EQ(game::HealthHelper::Format(-0.5f), "0");
  EXPECT_EQ(game::HealthHelper::Format(std::numeric_limits<float>::infinity()), "\u221E");
  EXPECT_EQ(game::HealthHelper::Format(-std::numeric_limits<float>::infinity()), "-\u221E");
  EXPECT_EQ(game::HealthHelper::Format(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

}  // namespace

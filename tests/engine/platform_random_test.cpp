#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/platform/Random.hpp"

using engine::Random;
using engine::RandomGenerator;

namespace {

// A mixed run of every kind of draw, flattened to floats.
std::vector<float> Draws(RandomGenerator& r) {
  std::vector<float> out;
  for (int i = 0; i < 200; ++i) {
    out.push_back(static_cast<float>(r.Range(-1000, 1000)));
    out.push_back(r.Range(-3.0f, 7.0f));
    out.push_back(r.value());
    const auto c = r.insideUnitCircle();
    out.insert(out.end(), {c.x, c.y});
    const auto s = r.onUnitSphere();
    out.insert(out.end(), {s.x, s.y, s.z});
  }
  return out;
}

TEST(Random, TheGeneratorIsXoshiro128StarStar) {
  // Outputs of the reference implementation for a published state.
  RandomGenerator r;
  ASSERT_TRUE(r.SetState({0x964D4A0Cu, 0xD40AB895u, 0xAD7FDECBu, 0x3006F0F0u}));
  const std::uint32_t expected[] = {0xF1391922u, 0x6FE53806u, 0xA5BE2840u, 0xF510EE70u};
  for (const std::uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);
  EXPECT_FALSE(r.SetState({0, 0, 0, 0}));
}

TEST(Random, ASeedReplaysTheSameDrawsEverywhere) {
  RandomGenerator a(7), b(7), c(8);
  const auto drawsA = Draws(a);
  EXPECT_EQ(drawsA, Draws(b));
  EXPECT_NE(drawsA, Draws(c));

  // The engine-wide source follows the same rule.
  Random::InitState(7);
  RandomGenerator d(7);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(Random::Range(0, 1000000), d.Range(0, 1000000));
  Random::InitState(7);
  EXPECT_EQ(Draws(Random::Shared()), drawsA);

  // Pinned values: a change of the generator, its seeding or a distribution shows up here (saved
  // replays and tests that use a seed depend on them).
  RandomGenerator pinned(7);
  std::array<int, 6> got{};
  for (int& v : got) v = pinned.Range(0, 100);
  EXPECT_EQ(got, (std::array<int, 6>{41, 36, 69, 83, 48, 24}));
}

TEST(Random, IntegerRangeExcludesTheMaximum) {
  struct Case {
    int min, maxExclusive;
    int lowest, highest;  // every value from lowest to highest must come up
  };
  const Case cases[] = {
      {5, 6, 5, 5},
      {-3, 3, -3, 2},
      {0, 2, 0, 1},
      {10, 20, 10, 19},
  };
  RandomGenerator r(1);
  for (const auto& c : cases) {
    std::vector<int> hits(static_cast<std::size_t>(c.highest - c.lowest + 1));
    for (int i = 0; i < 2000; ++i) {
      const int v = r.Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.lowest);
      ASSERT_LE(v, c.highest);
      ++hits[static_cast<std::size_t>(v - c.lowest)];
    }
    for (const int h : hits) EXPECT_GT(h, 0) << c.min << ".." << c.maxExclusive;
  }
  // An empty or reversed range gives the minimum.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 3), 5);
  EXPECT_EQ(r.Range(-1, -10), -1);
  // The widest range works without overflow.
  for (int i = 0; i < 1000; ++i)
    EXPECT_NE(r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
}

TEST(Random, IntegerRangeIsUnbiased) {
  // A span that does not divide 2^32 evenly: a plain modulo would favour the low third.
  RandomGenerator r(3);
  const int span = 3;
  std::array<int, span> counts{};
  const int n = 300000;
  for (int i = 0; i < n; ++i) ++counts[static_cast<std::size_t>(r.Range(0, span))];
  for (const int c : counts) EXPECT_NEAR(c, n / span, n / span * 0.02);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  RandomGenerator r(2);
  struct Case {
    float a, b;
  };
  const Case cases[] = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {2.0f, 1.0f}, {3.0f, 3.0f}, {0.1f, 0.3f}};
  for (const auto& c : cases) {
    float lo = std::numeric_limits<float>::max(), hi = -lo;
    for (int i = 0; i < 5000; ++i) {
      const float v = r.Range(c.a, c.b);
      ASSERT_GE(v, std::min(c.a, c.b));
      ASSERT_LE(v, std::max(c.a, c.b));
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // Spread over the whole range.
    EXPECT_LE(lo - std::min(c.a, c.b), 0.01f * std::fabs(c.b - c.a) + 1e-6f);
    EXPECT_GE(hi - std::max(c.a, c.b), -0.01f * std::fabs(c.b - c.a) - 1e-6f);
  }
  for (int i = 0; i < 10000; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, PointsInAndOnTheUnitShapes) {
  RandomGenerator r(4);
  int quadrants[4] = {};
  int octants[8] = {};
  for (int i = 0; i < 4000; ++i) {
    const auto c = r.insideUnitCircle();
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    ++quadrants[(c.x < 0) + 2 * (c.y < 0)];
    const auto s = r.onUnitSphere();
    ASSERT_NEAR(std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), 1.0f, 1e-5f);
    ++octants[(s.x < 0) + 2 * (s.y < 0) + 4 * (s.z < 0)];
    const auto b = r.insideUnitSphere();
    ASSERT_LE(b.x * b.x + b.y * b.y + b.z * b.z, 1.0f);
  }
  for (const int q : quadrants) EXPECT_NEAR(q, 1000, 150);
  for (const int o : octants) EXPECT_NEAR(o, 500, 120);
}

}  // namespace

/*
 * Produces 32-bit draws from a 128-bit state and shapes them into integers, floats and points. All
 * of them come from NextUInt(), so a replay needs the same calls in the same order with the same
 * arguments; the integer Range and the point functions may take extra draws when one is rejected.
 * InitState and SetState both keep the state from being all zero. Random::Shared() holds the one
 * generator behind the static calls, built on first use.
 */
#include "engine/platform/Random.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// 24 random bits: every value is exact in a float.
constexpr float kTopOf24Bits = 16777215.0f;

}  // namespace

void RandomGenerator::InitState(int seed) {
  // Going through uint32 stops a negative seed from sign-extending: -1 becomes 0x00000000FFFFFFFF.
  std::uint64_t x = static_cast<std::uint32_t>(seed);
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  s_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
        static_cast<std::uint32_t>(b >> 32)};
  if (s_ == State{}) s_[0] = 1;
}

bool RandomGenerator::SetState(const State& state) {
  if (state == State{}) return false;
  s_ = state;
  return true;
}

std::uint32_t RandomGenerator::NextUInt() {
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // The high 32 bits of draw * span are the offset. With span 10, a draw of 0x40000000 gives
  // 0x280000000: offset 2.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span, 6 for span 10. It is always below span, so the division is skipped
    // unless low < span.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  // Added in 64 bits because the offset alone can exceed INT_MAX when min is very negative.
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float RandomGenerator::value() { return static_cast<float>(NextUInt() >> 8) / kTopOf24Bits; }

float RandomGenerator::Range(float min, float max) {
  const float t = value();
  const float r = min + (max - min) * t;
  // Rounding may step one ulp past a bound; the range is closed.
  return std::clamp(r, std::min(min, max), std::max(min, max));
}

float RandomGenerator::Signed() { return value() * 2.0f - 1.0f; }

Vector2 RandomGenerator::insideUnitCircle() {
  for (;;) {
    // Braces evaluate left to right, so x always takes the earlier draw; constructor parentheses
    // would leave that order to the compiler.
    const Vector2 p{Signed(), Signed()};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vector3 RandomGenerator::insideUnitSphere() {
  for (;;) {
    const Vector3 p{Signed(), Signed(), Signed()};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

Vector3 RandomGenerator::onUnitSphere() {
  for (;;) {
    const Vector3 p{Signed(), Signed(), Signed()};
    const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
    // Points too near the centre lose precision when scaled up.
    if (lengthSquared > 1e-6f && lengthSquared <= 1.0f) return p / std::sqrt(lengthSquared);
  }
}

RandomGenerator& Random::Shared() {
  static RandomGenerator shared(static_cast<int>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count()));
  return shared;
}

}  // namespace engine

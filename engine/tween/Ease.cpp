/*
 * Maps linear progress from 0 to 1 onto eased progress. EaseValue settles both ends before
 * choosing a curve, so the formulas need only hold strictly between them. The bounce and elastic
 * cases share the helpers OutBounce and Elastic, and nothing is stored between calls.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas with the same steepness, which meet at 1 because 2.75 squared is 7.5625. Each
// later arc is centred on its own low point: the second dips to 0.75 at 1.5 / 2.75 and is back at
// 1 by 2 / 2.75. Changing one constant breaks the joins.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Elastic terms as a function of the amplitude and period.
struct ElasticShape {
  float a;
  float p;
  float s;
};
// The shift s is chosen so that a * sin(s * 2π / p) is 1, which makes OutElastic start at exactly
// 0. An amplitude below 1 could not reach that, so it is raised to 1 with a quarter-period shift.
// Amplitude 2 with period 0.3 gives s = 0.025.
ElasticShape Elastic(float amplitude, float period, float defaultPeriod) {
  ElasticShape e{amplitude, period > 0 ? period : defaultPeriod, 0};
  if (e.a < 1) {
    e.a = 1;
    e.s = e.p / 4;
  } else {
    e.s = e.p / kTwoPi * std::asin(1 / e.a);
  }
  return e;
}

}  // namespace

float EaseValue(Ease ease, float t, float o, float period) {
  // Makes the ends exact: InExpo alone would give about 0.001 at t = 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Unset:
      // kDefaultEase must not be Unset itself, or this would recurse without end.
      return EaseValue(kDefaultEase, t, o, period);
    case Ease::Linear:
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      const float u = t - 1;
      // The even power loses the sign of u, so the term is subtracted. The 8 is 0.5 * 2^4, as u is
      // not doubled here: t = 0.75 gives 0.96875.
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u * u * u + 1;
    }
    case Ease::InExpo:
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
      return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      const float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      const float u = 2 * t - 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InElastic: {
      const ElasticShape e = Elastic(o, period, 0.3f);
      const float u = t - 1;
      return -(e.a * std::pow(2.0f, 10 * u) * std::sin((u - e.s) * kTwoPi / e.p));
    }
    case Ease::OutElastic: {
      const ElasticShape e = Elastic(o, period, 0.3f);
      return e.a * std::pow(2.0f, -10 * t) * std::sin((t - e.s) * kTwoPi / e.p) + 1;
    }
    case Ease::InOutElastic: {
      const ElasticShape e = Elastic(o, period, 0.3f * 1.5f);
      // Runs from -1 to 1, and both halves meet at 0.5 where u is 0.
      const float u = 2 * t - 1;
      if (u < 0) return -0.5f * (e.a * std::pow(2.0f, 10 * u) * std::sin((u - e.s) * kTwoPi / e.p));
      return e.a * std::pow(2.0f, -10 * u) * std::sin((u - e.s) * kTwoPi / e.p) * 0.5f + 1;
    }
    case Ease::InBack:
      // Here o sets how far the curve pulls back below 0: with o = 1.7, t = 0.5 gives -0.0875. At
      // o = 0 it is plain t cubed.
      return t * t * ((o + 1) * t - o);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((o + 1) * u + o) + 1;
    }
    case Ease::InOutBack: {
      const float s = o * 1.525f;
      const float u = 2 * t;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      const float v = u - 2;
      return 0.5f * (v * v * ((s + 1) * v + s) + 2);
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half is a full bounce squeezed to half size, the first one mirrored: t = 0.25 gives
      // (1 - 0.765625) / 2, about 0.117.
      if (t < 0.5f) return (1 - OutBounce(1 - 2 * t)) * 0.5f;
      return OutBounce(2 * t - 1) * 0.5f + 0.5f;
  }
  // Reached only by a value that matches no case, which is then treated as linear.
  return t;
}

}  // namespace engine

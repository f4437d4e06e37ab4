#pragma once

#include <vector>

#include "engine/data/FieldReader.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/LoopType.hpp"

namespace engine {

// One key of a curve: the value at a time and the slopes on each side of it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  COILFIRE_FIELDS(Keyframe, time, value, inTangent, outTangent)
};

// A curve of keys in ascending time, evaluated with cubic Hermite segments (or straight lines
// when `linear` is set). Before the first key it holds the first value, after the last the last.
// In data: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}.
class AnimationCurve {
 public:
  std::vector<Keyframe> keys;
  bool linear = false;
  COILFIRE_FIELDS(AnimationCurve, keys, linear)

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, smooth in between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;
  // Inserts the key in time order and returns its index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  int length() const { return static_cast<int>(keys.size()); }
};

COILFIRE_ENUM_NAMES(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                    InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
                    InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack,
                    InOutBack, InBounce, OutBounce, InOutBounce, Flash, InFlash, OutFlash, InOutFlash)
COILFIRE_ENUM_NAMES(LoopType, Restart, Yoyo, Incremental)

}  // namespace engine

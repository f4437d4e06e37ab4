/*
 * Sorts colour keys on entry so that Evaluate can find the two around a time by binary search and
 * blend them.
 */
#include "engine/render/Gradient.hpp"

#include <algorithm>

namespace engine {

void Gradient::SetKeys(std::vector<Key> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return Color::White();
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  // Past the first key, two keys at one time make a hard step and the later one wins. With keys at
  // 0.2 and 0.6, t 0.3 blends a quarter of the way.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
}

}  // namespace engine

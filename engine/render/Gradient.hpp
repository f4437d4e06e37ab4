#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

// Colour over a 0..1 range: keys sorted by time, linear between them, held past the ends.
// No keys means white.
class Gradient {
 public:
  struct Key {
    float time = 0;
    Color color;
  };

  Gradient() = default;
  Gradient(const Color& from, const Color& to) : keys_{{0, from}, {1, to}} {}
  explicit Gradient(std::vector<Key> keys) { SetKeys(std::move(keys)); }

  void SetKeys(std::vector<Key> keys);
  const std::vector<Key>& keys() const { return keys_; }
  Color Evaluate(float t) const;

 private:
  std::vector<Key> keys_;
};

}  // namespace engine

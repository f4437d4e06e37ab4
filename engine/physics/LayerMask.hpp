#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers, one bit per layer. Converts to and from the plain int masks
// that data and queries use (-1 is every layer); bit operations work on those ints.
struct LayerMask {
  static constexpr int kLayerCount = 32;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}
  constexpr operator int() const { return value; }

  static constexpr LayerMask Everything() { return LayerMask(-1); }
  static constexpr LayerMask Nothing() { return LayerMask(0); }
  // The mask of the given layers; layers outside 0..31 are left out.
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    std::uint32_t bits = 0;
    for (int l : layers)
      if (l >= 0 && l < kLayerCount) bits |= 1u << l;
    return LayerMask(static_cast<int>(bits));
  }
  // Every layer but the given ones.
  static constexpr LayerMask AllExcept(std::initializer_list<int> layers) { return LayerMask(~Of(layers).value); }

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && ((static_cast<std::uint32_t>(value) >> layer) & 1u) != 0;
  }
  constexpr LayerMask With(int layer) const { return LayerMask(value | Of({layer}).value); }
  constexpr LayerMask Without(int layer) const { return LayerMask(value & ~Of({layer}).value); }

  // Named layers: project configuration shared by every world. Layer 0 is "Default".
  static void SetLayerName(int layer, std::string name);
  static std::string LayerToName(int layer);      // "" for an unnamed or invalid layer
  static int NameToLayer(std::string_view name);  // -1 when no layer has that name
  // The mask of the named layers; an unknown name is logged and left out.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  int value = 0;
};

}  // namespace engine

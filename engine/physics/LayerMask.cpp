/*
 * Holds the layer names in one static table of 32 slots and turns names into layer numbers and
 * masks by scanning it.
 */
#include "engine/physics/LayerMask.hpp"

#include <array>

#include "engine/core/Log.hpp"

namespace engine {
namespace {
// Built on the first call, so the table is ready whichever caller comes first.
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("LayerMask::SetLayerName: layer ", layer, " is outside 0..31");
    return;
  }
  // Duplicates are accepted; NameToLayer then finds the lowest layer. An empty name makes the
  // layer unnamed again.
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check "" would match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warning("LayerMask::GetMask: no layer is named '", n, "'; name it with LayerMask::SetLayerName first");
      continue;
    }
    mask = mask.With(layer);
  }
  return mask;
}

}  // namespace engine

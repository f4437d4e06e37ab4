#pragma once

#include <cstdint>

namespace engine::detail {

// Changes whenever any object gains or loses a component, so that a cache made from component
// lists can tell at a glance that none changed since.
inline std::uint64_t componentsEpoch = 0;

// Changes whenever a transform changes parent: with componentsEpoch unchanged as well, whatever
// was gathered from an object's parent chain still stands.
inline std::uint64_t hierarchyEpoch = 0;

}  // namespace engine::detail

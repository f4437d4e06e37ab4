#include "engine/data/Asset.hpp"

#include "engine/data/ClassRegistry.hpp"

namespace engine {

Asset::~Asset() = default;

// Only derived asset types are ever made.
COILFIRE_REGISTER_ABSTRACT(Asset, Object);

}  // namespace engine

#pragma once

#include "engine/data/Asset.hpp"

namespace game {

// The identity of an effect kind: code asks for effects by holding one of these.
class VFXTypeSO : public engine::Asset {};

}  // namespace game

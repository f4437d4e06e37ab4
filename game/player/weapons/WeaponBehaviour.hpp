#pragma once

#include "engine/core/Component.hpp"

namespace game {

// The base of every weapon. Each gun is a class without namespace, so its full type name (what the
// guns record stores) is its class name.
class WeaponBehaviour : public engine::Behaviour {
 public:
  ~WeaponBehaviour() override = default;
};

}  // namespace game

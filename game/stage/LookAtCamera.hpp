#pragma once

#include "engine/core/Component.hpp"

namespace game {

// Keeps its object turned the way the main camera looks, so labels read flat on screen.
class LookAtCamera : public engine::Behaviour {
 public:
  void LateUpdate() override;
};

}  // namespace game

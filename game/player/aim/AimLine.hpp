#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace game {

// The gunner's aim line: it reaches forward up to the first obstacle, at most defaultLength.
// The line object is a child whose local Y runs along this object's forward axis, so its
// scale's Y is twice the reach and it sits at the reach's distance.
class AimLine : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> aimLineTransform;  // the line object
  float defaultLength = 10;
  int collisionLayers = 0;
  engine::Vector3 initialScale{1};

  void Start() override;
  void Update() override;
  // Shows the line when hidden and hides it when shown; answers whether it is shown now.
  bool ToggleAimLine();
};

}  // namespace game

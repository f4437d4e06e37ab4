#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

// Poses the gunner's simple model from its animator's state, since the animator drives no bones:
// the barrel kicks back once per shooting cycle, the body flinches on a hit, falls on death and
// hops on victory.
class GunnerLook : public engine::Behaviour {
 public:
  float recoilDistance = 0.18f;
  float fallAngle = 80;
  float hopHeight = 0.3f;
  float flinch = 0.12f;
  COILFIRE_FIELDS(GunnerLook, recoilDistance, fallAngle, hopHeight, flinch)

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::GameObject> barrel;

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 barrelRest_{0, 0, 0};
  bool rested_ = false;
};

}  // namespace game

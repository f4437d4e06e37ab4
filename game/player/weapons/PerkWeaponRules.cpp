/*
 * Gives the perk weapons shared answers about the run's state, directions, visibility and rolling.
 * The functions keep no state of their own; they read the run hooks, the main camera and the
 * current snake at each call, and report a missing camera or snake as false or null.
 */
#include "game/player/weapons/PerkWeaponRules.hpp"

#include <cmath>
#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/platform/Random.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"

namespace game {

using engine::Vector3;

bool PerkWeaponRules::IsPaused() {
  return WeaponRunHooks::isPaused ? WeaponRunHooks::isPaused() : GameManager::IsPaused();
}
bool PerkWeaponRules::IsEvolving() {
  return WeaponRunHooks::isEvolving ? WeaponRunHooks::isEvolving() : GameManager::IsEvolving();
}
bool PerkWeaponRules::IsGameOver() {
  return WeaponRunHooks::isGameOver ? WeaponRunHooks::isGameOver() : GameManager::IsGameOver();
}

Vector3 PerkWeaponRules::Normalized(const Vector3& v) {
  const float length = glm::length(v);
  // Dividing by a length near zero would give huge or invalid numbers, so such a vector becomes
  // zero and callers can test for that.
  return length > 1e-5f ? v / length : Vector3(0);
}

// Height is dropped before normalising, so a slope does not shorten the result: (3, 5, 4) gives
// (0.6, 0, 0.8).
Vector3 PerkWeaponRules::Flat(const Vector3& v) { return Normalized(Vector3(v.x, 0, v.z)); }

Vector3 PerkWeaponRules::TurnY(const Vector3& v, float degrees) {
  return glm::angleAxis(glm::radians(degrees), engine::Up()) * v;
}

bool PerkWeaponRules::IsObjectInView(const Vector3& worldPosition) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const Vector3 v = camera->WorldToViewportPoint(worldPosition);
  // The depth test is needed because a point behind the camera can still project into the 0..1
  // square.
  return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
}

Segment* PerkWeaponRules::RandomSegmentInView() {
  SnakeController* snake = SnakeController::Current();
  if (!snake) return nullptr;
  std::vector<Segment*> inView;
  for (Segment* s : snake->Segments())
    if (s && IsObjectInView(s->transform().position())) inView.push_back(s);
  if (inView.empty()) return nullptr;
  return inView[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(inView.size())))];
}

void PerkWeaponRules::Effect(const VFXTypeSO* type, const Vector3& position) {
  if (type) VFXManager::GetVFX(type, position);
}

engine::Quaternion PerkWeaponRules::Roll(const Vector3& movement, float radius, float share) {
  const float distance = glm::length(movement);
  const Vector3 axis = Normalized(glm::cross(engine::Up(), Normalized(movement)));
  // Purely vertical movement is parallel to up, which leaves no axis; it gets the identity turn, w
  // first, as does no movement at all.
  if (distance <= 0 || radius <= 0 || glm::dot(axis, axis) == 0) return engine::Quaternion(1, 0, 0, 0);
  // Arc length over radius is the angle in radians: moving 0.5 with radius 0.25 turns 2 radians,
  // or 1 with a share of 0.5.
  return glm::angleAxis(distance / radius * share, axis);
}

}  // namespace game

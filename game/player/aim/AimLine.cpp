/*
 * Stretches the aim line each frame to the first obstacle ahead, or to defaultLength when the ray
 * meets nothing.
 */
#include "game/player/aim/AimLine.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Physics.hpp"
#include "game/core/Cheats.hpp"

namespace game {

void AimLine::Start() {
  engine::GameObject* line = aimLineTransform.Get();
  if (!line) return;
  // Update keeps the authored x and z and replaces only y, so this must be read before the first
  // stretch.
  initialScale = line->transform().localScale();
  line->SetActive(Cheats::aimLine);
}

void AimLine::Update() {
  engine::GameObject* object = aimLineTransform.Get();
  if (!object) return;
  engine::Transform* line = &object->transform();
  float reach = defaultLength;
  if (const auto hit =
          engine::Physics::Raycast(transform().position(), transform().forward(), defaultLength, collisionLayers))
    reach = hit->distance;
  // Scale and position share one reach and must change together: a hit at 6 gives a y scale of 12
  // and a z position of 6.
  line->SetLocalScale(engine::Vector3(initialScale.x, 2 * reach, initialScale.z));
  line->SetLocalPosition(engine::Vector3(0, 0, reach));
}

// Returns the new state; false also when there is no line.
bool AimLine::ToggleAimLine() {
  engine::GameObject* line = aimLineTransform.Get();
  if (!line) return false;
  const bool shown = !line->activeSelf();
  line->SetActive(shown);
  return shown;
}

COILFIRE_REGISTER_CLASS(AimLine, engine::Behaviour);

}  // namespace game

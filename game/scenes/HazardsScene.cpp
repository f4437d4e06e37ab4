/*
 * Adds the gunner's bite volume and the air strike to a scene that already holds the gunner. The
 * numbers come from a config asset or, when it is missing, from the config class's own defaults,
 * so a scene without the asset still gets its hazards.
 */
#include "game/scenes/HazardsScene.hpp"

#include "engine/camera/Impulse.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "engine/physics/Collider.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/stage/hazards/AirStrikeBehaviour.hpp"
#include "game/stage/hazards/AirStrikeDamageArea.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(HazardsSceneConfig, engine::Asset);

void HazardsScene::Build(engine::World& world) {
  auto* config = engine::Resources::Load<HazardsSceneConfig>(kConfigName);
  // Config may point at this local object, so nothing built here may keep the pointer after Build
  // returns.
  HazardsSceneConfig defaults;
  if (!config) {
    engine::Log::Warning("HazardsScene: the asset \"", kConfigName, "\" is missing; built with code defaults");
    config = &defaults;
  }

  // Bats bite through a trigger contact with the gunner's collider.
  if (PlayerHealth* gunner = world.FindObjectOfType<PlayerHealth>())
    if (!gunner->GetComponent<engine::Collider>()) {
      // A gunner that already has a collider keeps it and gets no second one. With the default
      // radius of 0.8 and the centre 0.6 up, the sphere reaches from -0.2 to 1.4 in height at
      // scale 1.
      auto* bite = gunner->gameObject().AddComponent<engine::SphereCollider>(config->gunnerColliderRadius,
                                                                             engine::Vector3(0, 0.6f, 0));
      bite->isTrigger = true;
    }

  engine::GameObject* strikeObject = world.CreateGameObject("AirStrikeBehaviour");
  // Inactive until the settings, the impulse source and the damage area are in place, so the
  // strike does not become active half configured.
  strikeObject->SetActive(false);
  auto* strike = strikeObject->AddComponent<AirStrikeBehaviour>();
  strike->SetDontDestroyOnLoad(false);
  strike->level = config->airStrikeLevel;
  strike->limitPerStage = config->airStrikeLimitPerStage;
  strike->damageMultiplier = config->airStrikeDamageMultiplier;
  strike->impulseForce = config->airStrikeImpulseForce;
  strike->effect = config->airStrikeEffect;
  strike->impulse.Reset(strikeObject->AddComponent<engine::ImpulseSource>());
  engine::GameObject* volume = world.CreateGameObject("AirStrikeDamageArea", &strikeObject->transform());
  volume->transform().SetPosition(config->airStrikeStart);
  auto* box = volume->AddComponent<engine::BoxCollider>(config->airStrikeVolume);
  box->isTrigger = true;
  strike->damageArea.Reset(volume->AddComponent<AirStrikeDamageArea>());
  strikeObject->SetActive(true);
}

}  // namespace game

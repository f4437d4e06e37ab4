#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/XPStatSO.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/enemies/EnemiesService.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "game/stage/enemies/MovementBehaviour.hpp"
#include "game/stage/hazards/ExplosiveBarrel.hpp"
#include "game/toolkit/events/GameEventSO.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/support/Arena.hpp"

namespace hazards_tests {

// A small gameplay corner: the gunner at the origin with its bite volume, the main camera
// looking down the play area as the Gameplay scene's does, and helpers to place bats, props and
// a snake on a straight path running towards the gunner.
class HazardsFixture : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    game::EnemiesService::Reset();
    // Hit points by stage come from the run's difficulty row.
    arena::Manager(*world)->SetDontDestroyOnLoad(false);
    arena::Camera(*world, 9.0f / 16.0f);
    gunnerObject = world->CreateGameObject("Gunner");
    gunnerObject->SetTag("Player");
    gunner = gunnerObject->AddComponent<game::PlayerHealth>();
    auto* bite = gunnerObject->AddComponent<engine::SphereCollider>(0.8f, engine::Vector3(0, 0.6f, 0));
    bite->isTrigger = true;
    channel = resources().Load<game::GameEventXPStatSO>("OnDropXP");
  }
  void TearDown() override {
    game::EnemiesService::Reset();
    StageFixture::TearDown();
  }

  engine::Resources& resources() { return world->Service<engine::Resources>(); }
  engine::GameObject* Make(const std::string& name, const engine::Vector3& at) {
    return world->Service<engine::TemplateRegistry>().Instantiate(engine::TemplateRef(name), at,
                                                                  engine::Quaternion(1, 0, 0, 0));
  }
  // A bat that flies straight (no wobble) at the given speed; once dead it stays for a minute,
  // so that tests can still look at it.
  game::EnemyBehaviour* Bat(const engine::Vector3& at, float speed = 6) {
    engine::GameObject* g = Make("Bat", at);
    auto* m = g->GetComponent<game::MovementBehaviour>();
    m->speed = speed;
    m->xCurve = engine::AnimationCurve();
    m->curveMultiplier = engine::AnimationCurve();
    auto* bat = g->GetComponent<game::EnemyBehaviour>();
    bat->delayToDestroy = 60;
    return bat;
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

  // A snake of basic segments on a straight 60-unit path from z = 60 towards the gunner, the
  // head at `headAt` along it.
  game::SnakeController* Snake(int bodies, float headAt, float speed = 0.0001f) {
    path = arena::Path(*world, {{0, 0, 60}, {0, 0, 0}}, arena::kShortPath);
    game::SnakeSO* def = arena::Definition(*world, "HazardsTestSnake",
                                           std::vector<std::string>(static_cast<std::size_t>(bodies), "Basic"), speed);
    return game::SnakeBuilder::CreateSnake(def, path, headAt);
  }

  engine::GameObject* gunnerObject = nullptr;
  game::PlayerHealth* gunner = nullptr;
  game::GameEventXPStatSO* channel = nullptr;
  game::SnakePath* path = nullptr;
};

}  // namespace hazards_tests

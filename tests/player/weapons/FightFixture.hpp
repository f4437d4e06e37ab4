#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GameLayers.hpp"
#include "game/core/IDamageable.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/projectiles/ProjectileBase.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/toolkit/pool/QueuePool.hpp"
#include "tests/support/Arena.hpp"

namespace testing_weapons {

// Records what reaches a damageable object (a stand-in bat).
class DamageProbe : public engine::Behaviour, public game::IDamageable {
 public:
  std::vector<float> hits;
  void TakeDamage(float damage, bool, bool) override { hits.push_back(damage); }
  bool DieWithThisDamage(float) override { return false; }
};

// A stopped snake lying on a straight path along +z (head at z = 10, tail near z = 4), seen by a
// camera behind the gunner at the origin, and a pool of the game's bullets.
class FightFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game::WeaponRunHooks::Reset();
    world_.Service<engine::Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
    game::GameLayers::Configure();
    arena::Manager(world_);
    arena::Camera(world_, 9.0f / 16.0f);
  }
  void TearDown() override { game::WeaponRunHooks::Reset(); }

  game::SnakeController* Snake(std::vector<std::string> kinds, float spawn = 10) {
    game::SnakePath* path = arena::Path(world_, {{0, 0, 0}, {0, 0, 60}}, arena::kShortPath);
    game::SnakeSO* def = arena::Definition(world_, "FightSnake" + std::to_string(++made_), std::move(kinds), 1);
    game::SnakeController* snake = game::SnakeBuilder::CreateSnake(def, path, spawn);
    world_.StepFrames(2);
    snake->SetStop(true);
    for (game::Segment* s : snake->Segments()) {
      s->SetBaseHp(1000);
      s->SetCurrentHP(s->TotalHp());
    }
    return snake;
  }

  // A bullet set off from `from` along `dir`.
  game::ProjectileBase* Shoot(const engine::Vector3& from, const engine::Vector3& dir, int damage, bool pierce = false,
                              int ricochets = 0, bool frontal = true, bool critical = false) {
    game::ProjectileBase* p = pool_.Get();
    p->transform().SetPosition(from);
    p->ShotSetup(damage, dir, critical, frontal, pierce, ricochets, 0, game::TypeDamage::Default);
    return p;
  }

  // A point beside the body segment's middle sub-segment, on the gunner's side (x < 0).
  static engine::Vector3 Beside(game::Segment* s, float dx = -0.6f) {
    const auto& subs = s->SubSegments();
    engine::Vector3 p = subs[subs.size() / 2]->transform().position();
    return p + engine::Vector3(dx, 0, 0);
  }

  DamageProbe* Probe(const engine::Vector3& at, float radius = 0.3f) {
    engine::GameObject* g = world_.CreateGameObject("Probe");
    g->transform().SetPosition(at);
    g->AddComponent<engine::SphereCollider>(radius)->isTrigger = true;
    return g->AddComponent<DamageProbe>();
  }

  void Seconds(float s) { world_.StepFrames(static_cast<int>(s * 60 + 0.5f), 1.0f / 60); }

  engine::World world_;
  game::QueuePool<game::ProjectileBase> pool_{engine::TemplateRef("Projectile_Bullet"), 4, nullptr};
  int made_ = 0;
};

}  // namespace testing_weapons

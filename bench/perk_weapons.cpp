#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchField.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/core/GameLayers.hpp"
#include "game/player/WeaponPrefab.hpp"
#include "game/player/weapons/boomerang/BoomerangWeapon.hpp"
#include "game/player/weapons/grenade/GrenadeWeapon.hpp"
#include "game/player/weapons/molotov/DamageArea.hpp"
#include "game/player/weapons/molotov/MolotovWeapon.hpp"
#include "game/player/weapons/pinball/PinballWeapon.hpp"
#include "game/player/weapons/shuriken/ShurikenWeapon.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/StageManager.hpp"

using namespace game;
using engine::Vector3;

namespace {

template <class W>
int Count(engine::World& world) {
  return static_cast<int>(world.FindObjectsOfType<W>().size());
}

// One frame of the fight with the five perk weapons as the data tunes them, each at the most
// projectiles per volley its perk groups allow (three Multi perks) and at its fastest attack rate,
// against a stopped 100-body snake (800 scales), measured over the five seconds after five seconds of firing have
// filled the field.
void BM_PerkWeaponsFrame100BodySnake(benchmark::State& state) {
  engine::World world;
  bench_field::Prepare(world);
  std::unique_ptr<SnakeSO> so;
  bench_field::Snake(world, so, 0);

  // No stage is built here: the snake counts as having made its entrance.
  WeaponRunHooks::snakeEntranceDone = [] { return true; };
  engine::GameObject* gunner = world.CreateGameObject("Gunner");
  engine::GameObject* point = world.CreateGameObject("AttackPoint", &gunner->transform());
  point->transform().SetLocalPosition({0.25f, 1.25f, 0.75f});
  auto& resources = world.Service<engine::Resources>();
  std::vector<std::unique_ptr<MultiAttackSkill>> multi;
  std::vector<std::unique_ptr<AttackSpeedSkill>> speed;
  for (const char* name : {"PinballWeapon", "GrenadeWeapon", "MolotovWeapon", "ShurikenWeapon", "BoomerangWeapon"}) {
    WeaponPrefab* prefab = resources.LoadAsset<WeaponPrefab>(name);
    WeaponBehaviour* weapon = prefab ? prefab->Instantiate(world, &gunner->transform()) : nullptr;
    if (!weapon) {
      state.SkipWithError("a perk weapon's template is missing");
      return;
    }
    weapon->SetAttackPoint(&point->transform());
    SkillHandler* handler = weapon->GetSkillHandler();
    multi.push_back(std::make_unique<MultiAttackSkill>());
    multi.back()->incrementAmount = 3;
    handler->ApplySkill(multi.back().get());
    // Three attack-speed perks where the weapon takes them.
    speed.push_back(std::make_unique<AttackSpeedSkill>());
    speed.back()->multiplier = 0.9f;
    if (dynamic_cast<PinballWeapon*>(weapon) || dynamic_cast<ShurikenWeapon*>(weapon))
      handler->ApplySkill(speed.back().get());
  }
  // The orbs of the hits never reach a level-up, whose perk choice would pause the fight.
  if (GameManager* manager = GameManager::Instance()) manager->levelsInGame = {1000000000};
  // Five seconds fill the field; the next five are measured, before the snake gives way.
  for (int i = 0; i < 300; ++i) world.Step();
  for (auto _ : state) world.Step();
  if (GameManager::IsPaused()) state.SkipWithError("the fight paused while measured");
  state.counters["balls"] = Count<Pinball>(world);
  state.counters["grenades"] = Count<Grenade>(world);
  state.counters["bottles"] = Count<Molotov>(world);
  state.counters["fires"] = Count<DamageArea>(world);
  state.counters["shurikens"] = Count<Shuriken>(world);
  state.counters["boomerangs"] = Count<Boomerang>(world);
  state.counters["scales"] = 800;
  WeaponRunHooks::Reset();
}
BENCHMARK(BM_PerkWeaponsFrame100BodySnake)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

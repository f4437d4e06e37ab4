/*
 * Turns the hazard data of one substage into live objects under the substage's transform: props
 * first, then random waves, scripted waves and barricade builders. Waves become nested objects
 * with their bats as children, and PlaceBat makes the bats for both kinds. Build only reads the
 * layouts, so building leaves the data unchanged.
 */
#include "game/stage/hazards/SubstageHazards.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/enemies/EnemiesWave.hpp"
#include "game/stage/enemies/EnemiesWavesGroup.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "game/stage/enemies/MovementBehaviour.hpp"
#include "game/stage/enemies/Wave.hpp"
#include "game/stage/hazards/BarricadeBuilder.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(SubstageHazards, SubstageDressing);

// Returns null when the template gives no object; Build ignores the result, so such a bat is left
// out and the rest of its wave is still built. With `flying` false the bat starts with its
// movement disabled and stays so until something enables it, which is how scripted waves hold
// theirs.
engine::GameObject* SubstageHazards::PlaceBat(const PlacedBat& bat, engine::Transform& parent, bool flying) {
  auto& templates = engine::World::Current().Service<engine::TemplateRegistry>();
  engine::GameObject* made = templates.Instantiate(bat.prefab, bat.position, engine::Quaternion(1, 0, 0, 0), &parent);
  if (!made) return nullptr;
  if (auto* e = made->GetComponent<EnemyBehaviour>()) e->prefab = bat.prefab;
  if (!flying)
    if (auto* m = made->GetComponent<MovementBehaviour>()) m->SetEnabled(false);
  return made;
}

void SubstageHazards::Build(Substage& substage) const {
  engine::World& world = engine::World::Current();
  auto& templates = world.Service<engine::TemplateRegistry>();
  engine::Transform& root = substage.transform();

  for (const PlacedProp& p : props)
    templates.Instantiate(p.prefab, p.position, engine::Euler(engine::Vector3(0, p.rotationY, 0)), &root);

  for (std::size_t g = 0; g < randomWaves.size(); ++g) {
    const RandomWavesLayout& layout = randomWaves[g];
    // Names count from 1, so the layout at index 0 becomes "EnemiesWavesGroup 1".
    engine::GameObject* groupObject = world.CreateGameObject("EnemiesWavesGroup " + std::to_string(g + 1), &root);
    groupObject->AddComponent<EnemiesWavesGroup>()->spawnIntervalRange = layout.spawnIntervalRange;
    for (std::size_t w = 0; w < layout.waves.size(); ++w) {
      engine::GameObject* waveObject =
          world.CreateGameObject("EnemiesWave " + std::to_string(w + 1), &groupObject->transform());
      waveObject->AddComponent<EnemiesWave>();
      for (const PlacedBat& bat : layout.waves[w].bats) PlaceBat(bat, waveObject->transform(), true);
    }
    for (const PlacedBat& bat : layout.singles) PlaceBat(bat, groupObject->transform(), true);
  }

  // All scripted waves share one group, unlike the random ones with a group per layout; without
  // scripted waves no group is made.
  if (!scriptedWaves.empty()) {
    engine::GameObject* groupObject = world.CreateGameObject("GroupWaves", &root);
    auto* group = groupObject->AddComponent<GroupWaves>();
    for (const ScriptedWaveLayout& layout : scriptedWaves) {
      Wave* wave = group->CreateWave();
      group->waves.emplace_back(wave);
      for (const PlacedBat& bat : layout.bats) PlaceBat(bat, wave->transform(), false);
      for (const SubWaveLayout& step : layout.subWaves) {
        SubWave* sub = wave->CreateSubWave();
        for (const PlacedBat& bat : step.bats) PlaceBat(bat, sub->transform(), false);
        // Has to follow the loop above: before it, the step's bats are not yet under the sub-wave.
        sub->GetEnemies();
        wave->subWaves.push_back({step.spawnTime, engine::Ref<SubWave>(sub)});
      }
    }
  }

  for (const BarricadeLayout& layout : barricades) {
    engine::GameObject* builderObject = world.CreateGameObject("BarricadeBuilder", &root);
    // Kept inactive while the builder is added and filled in, so it is not active before its
    // prefab and distance are set.
    builderObject->SetActive(false);
    auto* builder = builderObject->AddComponent<BarricadeBuilder>();
    builder->BarricadePfp = layout.prefab;
    builder->startDistance = layout.startDistance;
    builderObject->SetActive(true);
  }
}

}  // namespace game

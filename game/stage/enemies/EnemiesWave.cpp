/*
 * Turns a group of placed bats into a source of fresh copies. The bats found among the children
 * are cached on first use and switched off at start, so they serve only as patterns for place,
 * rotation and template. SpawnWave makes one copy for each and lists it as live, and a handler on
 * the copy's OnDied takes it off that list again.
 */
#include "game/stage/enemies/EnemiesWave.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(EnemiesWave, engine::Behaviour);

void EnemiesWave::UpdateEnemyList() {
  _enemies.clear();
  for (EnemyBehaviour* e : gameObject().GetComponentsInChildren<EnemyBehaviour>()) _enemies.emplace_back(e);
  collected_ = true;
}

std::vector<EnemyBehaviour*> EnemiesWave::Enemies() {
  if (!collected_) UpdateEnemyList();
  std::vector<EnemyBehaviour*> out;
  for (const auto& e : _enemies)
    if (EnemyBehaviour* live = e.Get()) out.push_back(live);
  return out;
}

std::vector<EnemyBehaviour*> EnemiesWave::CurrentActiveEnemies() const {
  std::vector<EnemyBehaviour*> out;
  for (const auto& e : currentActiveEnemies_)
    if (EnemyBehaviour* live = e.Get()) out.push_back(live);
  return out;
}

void EnemiesWave::Start() {
  // Enemies() returns its finished list before the first bat is switched off, so the switching
  // cannot disturb the collecting.
  for (EnemyBehaviour* e : Enemies()) e->gameObject().SetActive(false);
}

void EnemiesWave::SpawnWave() {
  auto& templates = world().Service<engine::TemplateRegistry>();
  for (EnemyBehaviour* source : Enemies()) {
    // One bat without a template costs only its own copy: the rest of the wave still spawns.
    if (!source->prefab) {
      engine::Log::Error("EnemiesWave '", gameObject().name(), "': the bat '", source->gameObject().name(),
                         "' names no template to copy; give EnemyBehaviour.prefab its template");
      continue;
    }
    engine::GameObject* made =
        templates.Instantiate(source->prefab, source->transform().position(), source->transform().rotation());
    auto* copy = made ? made->GetComponent<EnemyBehaviour>() : nullptr;
    if (!copy) continue;
    copy->prefab = source->prefab;
    currentActiveEnemies_.emplace_back(copy);
    engine::Ref<EnemiesWave> self(this);
    engine::Ref<EnemyBehaviour> spawned(copy);
    // The handler holds refs, not raw pointers, because the wave may be gone by the time the copy
    // dies. Matching by id finds the entry without having to reach the bat itself.
    copy->OnDied.Add([self, spawned] {
      if (EnemiesWave* wave = self.Get())
        std::erase_if(wave->currentActiveEnemies_,
                      [&](const engine::Ref<EnemyBehaviour>& e) { return e.Id() == spawned.Id(); });
    });
  }
  // Copies gone without dying (their stage removed) leave the list too.
  std::erase_if(currentActiveEnemies_, [](const engine::Ref<EnemyBehaviour>& e) { return !e.Get(); });
}

}  // namespace game

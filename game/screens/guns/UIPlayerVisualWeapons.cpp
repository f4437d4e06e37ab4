/*
 * Toggles the gun models already attached to a character so that the ones matching the equipped
 * class are visible. PairModels builds the list of class and model, Start applies the first
 * choice, and Update reacts when the equipped class differs from lastEquippedGun. Completing a
 * stage hides every paired model.
 */
#include "game/screens/guns/UIPlayerVisualWeapons.hpp"

#include <functional>

#include "engine/core/GameObject.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/player/GunModels.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

void UIPlayerVisualWeapons::PairModels() {
  std::function<void(engine::Transform&)> visit = [&](engine::Transform& t) {
    for (engine::Transform* child : t.children()) {
      engine::GameObject& g = child->gameObject();
      const std::string& name = g.name();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // "Gun_Rifle" passes and gives the class "Rifle".
      if (name.rfind(GunModels::kObjectPrefix, 0) == 0) {
        bool paired = false;
        // Pairs are compared by object, not by class, so running this twice adds nothing while two
        // models of one class are both kept.
        for (const WepaonObjectPair& p : visualWeapons) paired = paired || p.Visual.Get() == &g;
        if (!paired) {
          WepaonObjectPair pair;
          pair.WeaponType.SelectedTypeName = name.substr(std::string(GunModels::kObjectPrefix).size());
          pair.Visual.Reset(&g);
          visualWeapons.push_back(std::move(pair));
        }
      }
      visit(*child);
    }
  };
  visit(transform());
}

void UIPlayerVisualWeapons::Start() {
  const GunsService::Selector* equipped = GunsService::EquippedGun();
  lastEquippedGun = equipped ? equipped->SelectedTypeName : std::string();
  UpdateGun(lastEquippedGun);
  started_ = true;
}

void UIPlayerVisualWeapons::Update() {
  if (!started_) return;
  static const std::string kNone;
  const GunsService::Selector* equipped = GunsService::EquippedGun();
  // kNone is static so that the reference has a lasting string to bind to when no gun is equipped.
  const std::string& now = equipped ? equipped->SelectedTypeName : kNone;  // no copy every frame
  if (now == lastEquippedGun) return;
  lastEquippedGun = now;
  UpdateGun(now);
}

void UIPlayerVisualWeapons::UpdateGun(const std::string& gunType) {
  for (const WepaonObjectPair& pair : visualWeapons) {
    engine::GameObject* visual = pair.Visual.Get();
    if (!visual) continue;
    visual->SetActive(pair.WeaponType.SelectedTypeName == gunType);
  }
}

void UIPlayerVisualWeapons::OnEnable() {
  // Without a run there is no stage to listen to, as on a menu character.
  if (RunState::Find()) stageCompleted_ = StageManager::OnStageCompleted().Subscribe([this] { OnLevelCompleted(); });
}

void UIPlayerVisualWeapons::OnDisable() { stageCompleted_.Reset(); }

// lastEquippedGun is not touched, so Update leaves the models hidden until another gun is
// equipped.
void UIPlayerVisualWeapons::OnLevelCompleted() {
  for (const WepaonObjectPair& pair : visualWeapons)
    if (engine::GameObject* visual = pair.Visual.Get()) visual->SetActive(false);
}

}  // namespace game

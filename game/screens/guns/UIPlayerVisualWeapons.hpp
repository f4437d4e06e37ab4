#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/player/PlayerWeapons.hpp"

namespace game {

// Shows the equipped gun's model in the hands of a character model: each frame it looks at the
// equipped gun and shows the pairs of that class.
class UIPlayerVisualWeapons : public engine::Behaviour {
 public:
  std::vector<WepaonObjectPair> visualWeapons;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // Pairs for every descendant named "Gun_" + a weapon class not paired yet (what the editor's
  // validation does when the character is set up).
  void PairModels();
  void UpdateGun(const std::string& gunType);
  void OnLevelCompleted();

 private:
  std::string lastEquippedGun;
  bool started_ = false;
  engine::Subscription stageCompleted_;
};

}  // namespace game

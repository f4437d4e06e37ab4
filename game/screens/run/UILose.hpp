#pragma once

#include "game/screens/run/UIRunEndReward.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// On the lose panel, the hints towards gun and character upgrades, once the player knows those
// screens.
class UIDeathScreenUpgradeManager : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> gunUpgradeBase;
  engine::Ref<engine::GameObject> skillUpgradeBase;
  bool canUpgradeSkill = false;
  bool canUpgradeGuns = false;

  void showUpgradeBases();
  void SetCanUpgrade(bool skill, bool gun) {
    canUpgradeSkill = skill;
    canUpgradeGuns = gun;
  }
  void Start() override { showUpgradeBases(); }
  bool WantsUpdate() const override { return false; }
};

// The panel of a lost stage: the smaller reward of the stage played, its doubling, the hints and
// the way back to the menu.
class UILose : public UIRunEndReward {
 public:
  engine::Ref<engine::Button> btnRetryLevel;
  engine::Ref<UIDeathScreenUpgradeManager> uIDeathScreenUpgradeManager;

  UILose() : UIRunEndReward(false) {}
  void ValidateResources();
  void RetryLevel();
  void OnEnable() override;
  void Start() override;

  static UILose* Build(engine::World& world, engine::GameObject& parent);

 protected:
  int RewardRow() const override;
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace game {

class Perk;

// One card of the older perk panel: title, description and icon, and a button
// that picks it.
class UIPowerUpTemp : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtDesc;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Button> btnSelect;

  Perk* GetPerk() const { return perk_.Get(); }
  void Init(Perk* perk);
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Pick();
  engine::Ref<Perk> perk_;
};

// The older, simpler perk panel kept beside the perk choice: one card per drawn
// perk and reroll buttons that do nothing. No code opens it; its operations can
// be bound to controls.
class UIUpgradeSkill : public Singleton<UIUpgradeSkill> {
 public:
  engine::Ref<engine::GameObject> contentPowerUps;
  // The card template's name.
  std::string prefabPowerUpTemp = "UIPowerUpTemp";
  engine::Ref<engine::GameObject> buttonsGroup;
  engine::Ref<engine::Button> btnRegenerateSkillsRV;
  engine::Ref<engine::Button> btnRegenerateSkillsGems;
  engine::Ref<engine::Text> txtRerollCost;
  engine::Ref<engine::Text> txtGem;
  engine::Ref<engine::GameObject> gemLabel;

  void Init();
  void GenerateSkills();
  void SetGems();
  void OnEnable() override { SetGems(); }
  bool WantsUpdate() const override { return false; }

  // The panel, hidden, with its card template.
  static UIUpgradeSkill* Build(engine::World& world);
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/toolkit/types/TypeSelector.hpp"

namespace engine {
class Animator;
class MeshRenderer;
class WorldText;
}  // namespace engine

namespace game {

class BreakableObject;
class SnakePath;
class WeaponBehaviour;
class WeaponSkillPerk;

// A perk chest placed on a substage: it hangs above its place until the snake comes near the
// gunner, then drops; broken by the weapons, it yields a weapon-skill perk for the equipped gun.
class ChestRVPerks : public engine::Behaviour {
 public:
  std::vector<engine::AssetRef<Perk>> perks;
  float fallingTime = 0.8f;
  float UpwardsPosition = 8;
  float pathDistanceToFall = 50;
  // The rarity frame's colour, by rarity number (Common 0 to Legendary 3).
  std::vector<engine::Color> FramesToUse;
  COILFIRE_FIELDS(ChestRVPerks, perks, fallingTime, UpwardsPosition, pathDistanceToFall, FramesToUse)

  engine::Ref<BreakableObject> breakableObject;
  engine::Ref<engine::Animator> chestAnimator;
  // The perk shown at the broken chest and its rarity frame.
  engine::Ref<engine::WorldText> iconPerk;
  engine::Ref<engine::MeshRenderer> FramePerk;

  // Where the icon of the chest that broke last stood, and the perk each broken chest yields.
  // Both belong to the current run.
  static engine::Vector3& ChestIconPosition();
  static engine::Event<Perk*>& OnDeath();

  Perk* SelectedPerk() const { return selectedPerk_.Get(); }
  bool Fell() const { return fell_; }
  const engine::Vector3& InitialPosition() const { return initialPosition_; }

  void HandleDeath();
  // The first of the chest's perks, in a shuffled order, that converts to the gun; else the first
  // fallback; null when nothing fits.
  Perk* ChoosePerk(const TypeSelector<WeaponBehaviour>& weapon);
  Perk* ChoosePerk();
  std::vector<Perk*> GetSafePerk(const TypeSelector<WeaponBehaviour>& weapon) const;
  void StartFalling(const engine::Vector3& target);
  SnakePath* GetSnakePath();
  // The end of the breaking animation: the chest goes.
  void OnDieAnimationComplete();

  void Start() override;
  void Update() override;

 private:
  void SetPerkIcon();
  void DamageChest();
  void ChestHaveNoLife();
  engine::Routine DieAnimation();

  engine::Ref<Perk> selectedPerk_;
  engine::Vector3 initialPosition_{0};
  engine::Ref<SnakePath> snakePath_;
  bool pathLooked_ = false;
  bool falling_ = false;
  bool fell_ = false;
  bool broken_ = false;
};

}  // namespace game

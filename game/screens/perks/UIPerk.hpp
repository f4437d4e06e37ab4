#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Material.hpp"
#include "game/player/perks/Perk.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace game {

// One card of the perk choice: the perk's rarity look, title, description with
// its values, icon and the "new" mark the first time the player meets it. Its
// button chooses the perk.
class UIPerk : public engine::Behaviour {
 public:
  // The look of one rarity.
  struct Visual {
    std::string key;
    Rarity rarity = Rarity::Common;
    std::string backgroundFrame;
    std::string frame;
    engine::MaterialPtr material;
    engine::Ref<engine::GameObject> vfx;
  };

  // The card's animations, played by tweens: how long "In", "Out" and "Picked"
  // take.
  static constexpr float IN_TIME = 0.3f;
  static constexpr float OUT_TIME = 0.25f;

  std::vector<Visual> visuals;
  engine::Ref<engine::Text> rarityTxt;
  engine::Ref<engine::Text> perkTitleTxt;
  engine::Ref<engine::Text> perkDescriptionTxt;
  engine::Ref<engine::Image> backgroundFrameImg;
  engine::Ref<engine::Image> frameImg;
  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::Image> weaponIconImg;
  engine::Ref<engine::Button> selectButton;
  engine::Ref<engine::GameObject> newPerkTag;

  Perk* GetPerk() const { return perk_.Get(); }
  engine::Button* SelectButton() const { return selectButton.Get(); }

  // Shows a perk and binds the button to choosing it; a missing perk or a
  // rarity without a look is reported and leaves the card as it was.
  void SetPerk(Perk* perk);
  // "In", "Out" or "Picked".
  void SetAnimation(const std::string& trigger);
  // "SPECIAL" for Rare, else the rarity's name in capitals.
  static std::string RarityText(Rarity rarity);
  bool WantsUpdate() const override { return false; }

  // A card of the art kit's frames, icons and texts, one look per rarity, under
  // `parent`.
  static UIPerk* Build(engine::World& world, engine::GameObject& parent, const std::string& name);

 private:
  void SetVisuals(const Visual& visual);
  void ResetPose();

  engine::Ref<Perk> perk_;
  engine::Ref<engine::GameObject> vfxActivated;
};

// The chest's card: a perk card by another name.
class UIChestRVPerk : public UIPerk {};

}  // namespace game

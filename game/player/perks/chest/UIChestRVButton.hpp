#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game {

class Perk;

// The perk's icon in its rarity frame.
class UIPerkFrame : public engine::Behaviour {
 public:
  // Frame sprites by rarity number.
  std::vector<std::string> rarityFramesSprites{"frame_common", "frame_rare", "frame_epic", "frame_legendary"};
  COILFIRE_FIELDS(UIPerkFrame, rarityFramesSprites)
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> frameImage;

  void SetPerk(const Perk& perk);
  bool WantsUpdate() const override { return false; }
};

// The in-run side of the perk chest: the broken chest's perk flies to the gunner and is applied
// for free once no level-up or pause holds the run, then for a while the same perk is offered once
// more for a rewarded advert.
class UIChestRVButton : public engine::Behaviour {
 public:
  // Shows a rewarded advert: the first callback when it paid, the second when it closed.
  using ShowRewarded = std::function<void(std::function<void()> onReward, std::function<void()> onClose)>;

  float offerTimerSecconds = 6;
  COILFIRE_FIELDS(UIChestRVButton, offerTimerSecconds)

  engine::Ref<engine::Image> timerImage;
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<engine::Image> btnIconImage;
  engine::Ref<engine::Image> btnBackgroundImage;
  engine::Ref<engine::Text> txtRarity;
  engine::Ref<engine::Text> txtTimer;
  engine::Ref<UIPerkFrame> perkFrame;
  engine::Ref<UIPerkFrame> movablePerkFrame;
  // The claim button's background by rarity number.
  std::vector<std::string> btnBackgroundsSprites{"button_disabled", "button_gem", "button_advert", "button_orange"};
  // Replaces the game's rewarded adverts (tests); unset, a claim goes to the advert rules.
  ShowRewarded showRewarded;

  void ShowRVButton(Perk* perk);
  void OnGameOver();
  // Claims the offered perk by an advert.
  void Claim();

  Perk* CurrentPerk() const;
  bool OfferRunning() const { return offerTimer_.has_value(); }
  const std::optional<Brightforge::Timer>& OfferTimer() const { return offerTimer_; }
  bool ButtonShown() const;
  // Free applications that still wait for the run to go on.
  int PendingFree() const { return pendingFree_; }

  // The button and the two frames under a canvas of their own.
  static UIChestRVButton* Build(engine::World& world);

  void Start() override;
  void Update() override;
  void OnEnable() override;

 private:
  engine::Routine AnimateButtonIn(engine::Ref<Perk> perk);
  void AnimateButtonOut();
  void AnimPerkPicked();
  static bool Held();
  engine::Vector2 CanvasPoint(const engine::Vector3& world) const;

  engine::Ref<Perk> currentPerk_;
  std::optional<Brightforge::Timer> offerTimer_;
  float onScreenX_ = 0;
  bool gameOver_ = false;
  bool animOutPlayed_ = false;
  bool claiming_ = false;
  int pendingFree_ = 0;
  engine::Ref<engine::GameObject> playerPosition_;
};

}  // namespace game

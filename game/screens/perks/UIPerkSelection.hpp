#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace game {

class Perk;
class UIPerk;

// The level-up panel: three perk cards when the experience bar fills, a new
// draw for an advert or for gems, all the cards for an advert once per get-all
// interval, and the interstitial gate before the cards can be tapped. The run
// pauses and resumes around it; the panel is open exactly while its canvas is
// enabled.
class UIPerkSelection : public Singleton<UIPerkSelection> {
 public:
  static constexpr const char* INTERSTITIAL_PLACEMENT = "level_up_screen";

  // The popup template that announces an interstitial.
  std::string adsAreComing = "SimplePopup";
  // The dimmed holder of everything below; it fades in and out.
  engine::Ref<engine::GameObject> panel;
  std::vector<engine::Ref<UIPerk>> perksView;
  engine::Ref<engine::Text> gemsTxt;
  engine::Ref<engine::Text> rerollCostText;
  engine::Ref<engine::Button> videoRerollButton;
  engine::Ref<engine::Button> gemRerollButton;
  engine::Ref<engine::Button> getAllButton;
  engine::Ref<engine::GameObject> getAllParent;
  engine::Ref<engine::GameObject> gemlabel;
  engine::Ref<engine::GameObject> buttonsGroup;
  // Shown on the gem reroll button for a moment when the gems are short;
  // optional.
  engine::Ref<engine::GameObject> notEnoughtGemPopup;
  float animationsTime = 0.4f;
  float delayToRegeneratePerks = 0.3f;
  float delayToClosePerksAfterSelect = 0.3f;
  float delayToAttXP = 0.1f;
  // How long the panel's "Out" takes.
  float panelOutTime = 0.25f;
  engine::Event<> eventEnoughGems;
  engine::Event<> eventNotEnoughGems;

  bool IsOpen() const;
  bool PerksInAnimation() const { return perksInAnimation; }
  // The perks on the cards, in card order.
  std::vector<Perk*> Offer() const;
  // The whole list of the last draw, which the offer report names.
  const std::vector<Perk*>& LastDraw() const { return lastDraw_; }
  bool CardsInteractable() const;

  // Taps the card at `index`; false when there is no such card or it cannot be
  // tapped yet.
  bool Pick(int index);
  void OpenModal();
  void GenerateSkills(bool isReroll);
  void ClosePanel();
  void SetGems();
  void VideoReroll();
  void GemReroll();
  void GetAll();

  void OnEnable() override;
  void Update() override;

  // The panel with its three cards, reroll and get-all buttons, under a canvas
  // of its own.
  static UIPerkSelection* Build(engine::World& world);

 protected:
  void OnAwake() override;

 private:
  void OnPerkChosen(Perk* perk);
  void Redraw() { GenerateSkills(false); }
  void SetPerks(const std::vector<Perk*>& perks);
  void ShowInterstitialProcess();
  void OnAdsPopupClosed();
  void OnInterstitialClosed();
  void UpdatePerksInteractable(bool enable);
  void ResetPerksPick();
  void AfterPick(bool anotherLevel);
  // The interstitial gate of the offer numbered `gate`: the cards unlock at once or after it.
  engine::Task<void> SetPerksAsync(int gate);
  engine::Task<void> RerollAsync(bool byVideo);
  engine::Task<void> ClosePanelAsync();
  engine::Task<void> AttXP();
  engine::Task<void> ShowShortGems();

  engine::Ref<engine::Canvas> canvas;
  bool perksInAnimation = false;
  bool gettingAll_ = false;
  bool closing_ = false;
  // Counts the gates: a newer offer's gate ends the older one's wait.
  int gate_ = 0;
  std::vector<Perk*> lastDraw_;
};

}  // namespace game

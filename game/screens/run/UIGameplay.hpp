#pragma once

#include <memory>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/core/InRunDisplay.hpp"
#include "game/toolkit/singletons/Singleton.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace game {

class Environment;
class UILose;
class UIRevive;
class UISettings;
class UIWin;

// The run's display: the stage label, the pause button, the starting perk and the health
// recovery paid by adverts, the theme's fog, and when the win, revive and lose panels appear.
// It keeps no run state: it reads the managers' flags and answers their events.
class UIGameplay : public Singleton<UIGameplay>, public InRunDisplay {
 public:
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::GameObject> panelInGame;
  engine::Ref<UIWin> panelWin;
  engine::Ref<UILose> panelLose;
  engine::Ref<UIRevive> panelRevive;
  engine::Ref<UIRevive> panelHelperRevive;
  engine::Ref<engine::Button> btnPause;
  engine::Ref<engine::Button> btnAdPerk;
  engine::Ref<engine::Button> btnRecoverHealth;
  engine::Ref<engine::Text> txtCountDown;
  engine::Ref<engine::Image> sliderCountDown;
  engine::Ref<engine::Image> topFog;
  engine::Ref<engine::Image> bottomFog;
  // The options panel that stands for the pause screen in a run; found at the first frame when
  // not given.
  engine::Ref<UISettings> pausePanel;
  float delayToCallWinPanel = 3;
  float delayToCallLosePanel = 3;
  float delayToCallRevivePanel = 3;
  COILFIRE_FIELDS(UIGameplay, delayToCallWinPanel, delayToCallLosePanel, delayToCallRevivePanel)

  // Raised after the end-of-run coins were doubled by an advert.
  static inline engine::Event<> OnDoubleCoins;

  bool UiEnabled() const { return uiEnabled; }
  static bool HelperActive();
  UIRevive* CurrentPanelRevive() const;
  bool PerkRVConsumed() const { return perkRVConsumed; }
  // While the pause this display made holds, its own sequences and countdown wait.
  bool PauseHeld() const { return pauseHeld_; }

  void EnableUI(bool enable) override;
  void EnableInGamePanel(bool enable);
  void EnablePauseButton(bool enable);
  // The advert that pays the end-of-run coins a second time; once per run.
  void OnDoubleCoinsWithAd(float coinsEarned, bool isWin);
  void OnGetPerkWithAd();
  void OnHealthRecoverWithAd();
  void OnEnvironmentSelected(Environment* environment);
  void OnLevelStarted();
  void AttLevelInfo();
  void OnSubstageCompleted();
  void OnReviveOffer(float duration);
  // The pause button (and Escape): the run stops where it is, under the pause screen.
  bool CanPause() const;
  void PauseGame();
  // Closes the pause screen; the run goes back to the state the pause found.
  void ResumeGame();
  void OpenWinPanel();
  void OpenLosePanel();
  void OpenRevivePanel();
  void OnPlayerRevived();

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // The display with its panels, on canvases of their own.
  static UIGameplay* Build(engine::World& world);

 private:
  void WriteStageLabel();
  void HideRecoverHealth();
  // Waits that many scaled seconds (whole milliseconds) during which the pause screen was not up.
  engine::Task<void> WaitUnpaused(float seconds);
  engine::Task<void> OpenWinPanelAsync();
  engine::Task<void> OpenRevivePanelAsync();

  bool perkRVConsumed = false;
  bool uiEnabled = true;
  std::unique_ptr<Brightforge::Timer> healthOfferTimer;
  bool pauseHeld_ = false;
  bool winShown_ = false;
  bool loseShown_ = false;
  bool doubled_ = false;
  bool doubling_ = false;
};

}  // namespace game

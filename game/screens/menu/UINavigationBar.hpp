#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/screens/menu/MenuTypes.hpp"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace game {

// The menu's bottom tab bar over the four tab screens: one screen shown at a time, a change of
// tab slides the two screens sideways, and the buttons carry red dots for what can be bought or
// claimed.
class UINavigationBar : public engine::Behaviour {
 public:
  MenuTab initialScreen = MenuTab::Home;
  engine::Ref<UINavigationItem> btnShop;
  engine::Ref<UINavigationItem> btnUpgrades;
  engine::Ref<UINavigationItem> btnGuns;
  float transitionDuration = 0.5f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void UpdateScreen(MenuTab tab);
  void OpenStore() { UpdateScreen(MenuTab::Store); }
  // The run's pending redirect, from the menu's first frame to the bar's first end of frame.
  static void SetMenuTabToRedirect(MenuTab tab);
  static MenuTab MenuTabToRedirect();
  void RedirectToMenuTab();
  engine::Canvas* GetCanvas(MenuTab tab) const;
  void TransitionScreens(MenuTab currentTab, MenuTab nextTab);
  // The red dots, five frames from now.
  void ValidateResources();
  // Coins cover the current upgrade step (equal coins included) and its stage is reached.
  static bool HasUpgradeAvailable();
  void LockInteractionForAllButtons(bool onlyUnlocked);
  void UnlockInteractionForAllButtons();

  MenuTab SelectedScreen() const { return selectedScreen; }
  bool IsTransitioning() const { return isTransitioning; }

 private:
  engine::Routine StartNavigation();
  engine::Routine RefreshDots();
  void ApplyDots();

  engine::Ref<engine::Camera> mainCamera;
  MenuTab selectedScreen = MenuTab::None;
  bool isTransitioning = false;
  engine::Subscription currencyUpdated_, gunSelected_;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/screens/menu/MenuTypes.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class UINavigationBar;
class UISettings;

// The "Menu" scene's home: the next stage's label, Play, the settings, the redirect to a tab
// asked for by the run, and the announcement that the menu is ready.
class UIMenu : public Singleton<UIMenu> {
 public:
  MenuTab tabToRedirect = MenuTab::None;
  std::vector<TabInformation> tabs;
  engine::Ref<engine::Text> txtPlayLevel;
  engine::Ref<engine::Button> btnPlay;
  engine::Ref<engine::Button> btnSettings;
  // The no-ads offer; carries a KeyEventTrigger ("offer", "purchased") and a text among its children.
  engine::Ref<engine::Button> btnNOAds;
  engine::Ref<UISettings> settings;
  engine::Ref<UINavigationBar> uINavigationBar;

  // Raised at the end of the menu's first frame, after the tab bar's own first-frame set-up (the
  // one event the win streak also hears).
  static inline engine::Event<>& OnMenuLoaded = WinStreakConfig::OnMenuLoaded;
  // True while a menu tutorial runs; the tutorials write it. The run's flag: false without a world.
  static bool IsBoarding();
  static void SetIsBoarding(bool boarding);
  // The tab table of the live menu, in table order.
  static const std::vector<TabInformation>& Tabs() { return tabsTable(); }
  static const TabInformation* FindTab(MenuTab tab);

  engine::Button* BtnPlay() const { return btnPlay.Get(); }

  void Start() override;
  bool WantsUpdate() const override { return false; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnTapToPlay();
  void OpenSettings();
  void NOADSBtSetup();
  void OnNoADSPurchased() { NOADSBtSetup(); }

 protected:
  void OnAwake() override;

 private:
  static std::vector<TabInformation>& tabsTable();
  engine::Routine RaiseLoadedAtEndOfFrame();
  engine::Subscription noAdsPurchased_;
};

// A button anywhere that sends the player back to the menu on a chosen tab.
class UIMenuRedirectionButton : public engine::Behaviour {
 public:
  MenuTab tabToRedirect = MenuTab::Home;
  void GoToMenuRedirected();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game

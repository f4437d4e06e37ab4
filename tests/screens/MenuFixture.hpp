#pragma once

#include <string>
#include <vector>

#include "engine/core/Screen.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/data/onboarding/OnboardingCondition.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/screens/menu/UINavigationItem.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"
#include "tests/store/ShopFixture.hpp"

namespace testing_menu {

// The game's "Menu" scene over a temporary store, with the shop's services.
class MenuFixture : public testing_shop::ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    game::GameScenes::Register(*world);
    SetMenuTutorialsDone(true);
    SetHelperTutorialsDone(true);
  }
  // A player past the tab tutorials, unless a test brings them back.
  static void SetMenuTutorialsDone(bool done) {
    for (const char* key : {"OnboardingUpgradesCompleted", "OnboardingGunsCompleted", "OnboardingStoreCompleted"})
      engine::PlayerPrefs::SetInt(key, done ? 1 : 0);
    engine::PlayerPrefs::Save();  // kept over a new run
  }
  // The same for the win-streak and hire tutorials of the home tab (their coded flows' keys and
  // their widgets' tutorials).
  static void SetHelperTutorialsDone(bool done) {
    for (const char* key : {"winStreakOnboardCompleted", "rentahelperOnboardCompleted", "OnboardingWinStreakCompleted",
                            "OnboardingRentAHelperCompleted"})
      engine::PlayerPrefs::SetInt(key, done ? 1 : 0);
    engine::PlayerPrefs::Save();
  }
  // Builds the menu; its objects start at the next step.
  void LoadMenu() { ASSERT_TRUE(world->scenes().LoadSceneNow(world->scenes().BuildIndexOf("Menu"))); }
  game::UINavigationBar* Bar() { return world->FirstLive<game::UINavigationBar>(); }
  game::UINavigationItem* Button(game::MenuTab tab) {
    const game::TabInformation* row = game::UIMenu::FindTab(tab);
    return row ? row->button.Get() : nullptr;
  }
  bool CanvasOn(game::MenuTab tab) {
    engine::Canvas* c = Bar()->GetCanvas(tab);
    return c && c->enabled();
  }
  void Tap(game::MenuTab tab) { Button(tab)->BtnOpen()->Interact(Brightforge::InteractionType::ClickUp); }
  // A tutorial that is neither completed nor due: its one start condition never holds.
  game::Onboarding* MakeTutorial(const std::string& name, bool due) {
    auto tutorial = std::make_unique<game::Onboarding>();
    tutorial->Name = name;
    if (!due) {
      auto never = std::make_unique<game::SettingKeyCondition>();
      never->settingKey = "never_set_" + name;
      tutorial->Conditions.push_back(std::move(never));
    }
    return world->Service<engine::Resources>().Add(name, std::move(tutorial));
  }
  int Tracked(const std::string& step) {
    int n = 0;
    for (const auto& e : analytics->events)
      if (e.name == "tutorialStepCompleted" && e.params.value("stepName", "") == step) ++n;
    return n;
  }
};

}  // namespace testing_menu

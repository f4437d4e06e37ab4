#pragma once

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/RunState.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/data/save/StageData.hpp"
#include "game/screens/helpers/UIRentAHelperButton.hpp"
#include "game/screens/helpers/UIWinStreakButton.hpp"
#include "game/screens/helpers/UIWinStreakModal.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"
#include "tests/screens/MenuFixture.hpp"

namespace testing_menu {

// The menu with the helper's widgets: the streak, the hire and the run that led to the menu.
class HelperMenuFixture : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    SetHelperTutorialsDone(false);  // these are what the tests here look at
  }
  game::WinStreakConfig& Config() { return *game::WinStreakConfig::Instance(); }
  game::Onboarding* Tutorial(const char* name) {
    return world->Service<engine::Resources>().LoadAsset<game::Onboarding>(name);
  }
  // The saved stage level (0-based) and, when `won`, the stage before it just won: the menu is
  // reached from that stage.
  void Arrive(int stageLevel, bool won) {
    SetStageLevel(stageLevel);
    if (won) {
      game::RunState::Current().SetLastLevelPlayed(stageLevel - 1);
      Config().SetReturnedFromAStage();
    }
  }
  // Builds the menu and keeps its widgets, hidden or not.
  void Load() {
    LoadMenu();
    streak = engine::Ref<game::UIWinStreakButton>(world->FirstLive<game::UIWinStreakButton>());
    hire = engine::Ref<game::UIRentAHelperButton>(world->FirstLive<game::UIRentAHelperButton>());
    ASSERT_TRUE(streak && hire);
    streakWindow = streak->modal;
    hireWindow = hire->modal;
  }
  static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return Shown(g.Get()); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) {
    return c && c->gameObject().activeInHierarchy();
  }
  // A finger's tap on the middle of what `target` shows.
  void TapOn(const engine::GameObject& target) {
    const engine::Vector2 p = target.GetComponent<engine::RectTransform>()->ScreenRect().center();
    auto& es = world->Service<engine::EventSystem>();
    es.FeedPointerDown(0, p);
    es.FeedPointerUp(0, p);
    Step(1);
  }
  std::string Count() { return streak->numbers->text; }

  engine::Ref<game::UIWinStreakButton> streak;
  engine::Ref<game::UIRentAHelperButton> hire;
  engine::Ref<game::UIWinStreakModal> streakWindow;
  engine::Ref<game::UIRentAHelperModal> hireWindow;
};

}  // namespace testing_menu

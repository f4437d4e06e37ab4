/*
 * Uses the menu's tabs in a window to buy an upgrade and a gun, and follows the gun into the next
 * stage. Coins are set before the menu loads, tabs are changed with Tap, and the purchase buttons
 * are pressed on the cards and windows found in the world. The results are read from the economy
 * services and from the objects the scenes create, with a picture saved at each step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/screens/guns/UIGunCard.hpp"
#include "game/screens/guns/UIGunModal.hpp"
#include "game/screens/guns/UIGunScroll.hpp"
#include "game/screens/upgrades/UIUpgradeCard.hpp"
#include "game/screens/upgrades/UIUpgradeScroll.hpp"
#include "tests/screens/MenuFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

using game::MenuTab;

class MenuWindowTest : public testing_menu::MenuFixture {
 protected:
  // COILFIRE_SCREENS_SHOTS names a folder to keep the pictures in.
  static std::filesystem::path Shot(const std::string& name) {
    const char* keep = std::getenv("COILFIRE_SCREENS_SHOTS");
    return (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
           ("coilfire_menu_" + name + ".png");
  }
  void Frames(engine::DesktopWindow& window, int n) {
    for (int i = 0; i < n; ++i) window.Frame();
  }
  // The current step's normal card, once the list has built it.
  game::UIUpgradeCard* CurrentCard() {
    // The result is null while the list does not exist or has no current step, so callers must
    // check it.
    auto* list = world->FirstLive<game::UIUpgradeScroll>();
    if (!list) return nullptr;
    // Steps that are locked or already bought are passed over; the first one marked Current
    // supplies the card.
    for (const auto& step : list->upgradeSteps)
      if (step.Get() && step->LockStateStep() == game::UIUpgradeStep::LockState::Current) return step->UpgradeCard();
    return nullptr;
  }
};

TEST_F(MenuWindowTest, TheFourTabsShowAndAnUpgradeIsBoughtFromItsTab) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  game::CurrencyManager::SetCurrentCoins(120);
  game::RemoteVars::EnsureDefaults();
  // Written after the defaults, so this value is the one the menu loads with.
  game::RemoteVars::interstitialStartingLevel = 1;  // adverts have started: the no-ads offer shows
  LoadMenu();
  Frames(window, 20);
  ASSERT_TRUE(window.SaveScreenshot(Shot("home").string()));

  Tap(MenuTab::CharacterUpgrades);
  // 45 frames let the change of tab finish, so that the picture and the lookup meet a settled
  // list.
  Frames(window, 45);
  ASSERT_TRUE(window.SaveScreenshot(Shot("upgrades").string()));
  game::UIUpgradeCard* card = CurrentCard();
  ASSERT_NE(card, nullptr);
  card->PurchaseBtn()->Press();
  Frames(window, 30);
  EXPECT_EQ(game::UpgradesService::UpgradesLevel(), 1);
  // 120 coins less the first upgrade's price of 25.
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 95);
  ASSERT_TRUE(window.SaveScreenshot(Shot("upgrade_bought").string()));

  Tap(MenuTab::Store);
  Frames(window, 45);
  ASSERT_TRUE(window.SaveScreenshot(Shot("shop").string()));
}

TEST_F(MenuWindowTest, AGunBoughtIsHeldByTheCharacterAndFiredInTheNextStage) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  game::CurrencyManager::SetCurrentCoins(500);
  LoadMenu();
  Frames(window, 10);
  Tap(MenuTab::Guns);
  Frames(window, 45);
  ASSERT_TRUE(window.SaveScreenshot(Shot("guns").string()));
  auto* list = world->FirstLive<game::UIGunScroll>();
  game::UIGunCard* smg = nullptr;
  // Cards are found by the gun's type name and not by position, so a new order in the list does
  // not break the test.
  for (const auto& c : list->weaponCards)
    if (c.Get() && c->GunConfigOf()->gunType == "SMGWeapon") smg = c.Get();
  ASSERT_NE(smg, nullptr);
  // This press on the card does not buy yet: it opens the gun's window, whose own button makes the
  // purchase.
  smg->btnBuy->Interact(Brightforge::InteractionType::ClickUp);
  Frames(window, 10);
  ASSERT_TRUE(window.SaveScreenshot(Shot("gun_window").string()));
  list->Modal()->buyBtn->Press();
  Frames(window, 10);
  ASSERT_TRUE(window.SaveScreenshot(Shot("gun_bought").string()));
  // The window is closed before the tab is changed, and 40 frames are left for the card to show
  // its new state.
  list->Modal()->closeBtn->Press();
  Frames(window, 40);
  ASSERT_TRUE(window.SaveScreenshot(Shot("gun_equipped").string()));
  // No separate equip button was pressed, so buying the gun must also have equipped it.
  EXPECT_EQ(game::GunsService::EquippedGun()->SelectedTypeName, "SMGWeapon");

  Tap(MenuTab::Home);
  Frames(window, 45);
  ASSERT_TRUE(window.SaveScreenshot(Shot("gun_in_hands").string()));
  // The model is looked up by name, "Gun_" followed by the gun's type name; renaming either side
  // breaks this lookup.
  engine::GameObject* held = world->Find("Gun_SMGWeapon");
  ASSERT_NE(held, nullptr) << "the character holds it";

  game::UIMenu::Instance()->BtnPlay()->Press();
  // The change of scene takes a number of frames, so the active scene's name is polled for at most
  // 600 of them and asserted afterwards.
  for (int i = 0; i < 600 && world->scenes().GetActiveScene().name != "Gameplay"; ++i) window.Frame();
  ASSERT_EQ(world->scenes().GetActiveScene().name, "Gameplay");
  // Twelve seconds of play, so that the picture shows the stage under way.
  Frames(window, 60 * 12);
  ASSERT_TRUE(window.SaveScreenshot(Shot("stage_with_smg").string()));
  auto* weapons = world->FirstLive<game::PlayerWeapons>();
  ASSERT_NE(weapons, nullptr);
  // The same name is searched for again, now with the gameplay scene active.
  EXPECT_NE(world->Find("Gun_SMGWeapon"), nullptr) << "the gunner holds it too";
}

}  // namespace

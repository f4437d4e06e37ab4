#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/screens/currency/PurchaseEffect.hpp"
#include "game/screens/currency/UICurrency.hpp"
#include "game/screens/health/UIHealthBar.hpp"
#include "game/screens/settings/UISettings.hpp"
#include "game/store/adverts/AdvertScreen.hpp"
#include "game/store/adverts/MonetizationSystem.hpp"
#include "services/Services.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

class ScreensWindowTest : public stage_tests::StageFixture {
 protected:
  // COILFIRE_SCREENS_SHOTS names a folder to keep the pictures in.
  static std::filesystem::path Shot(const std::string& name) {
    const char* keep = std::getenv("COILFIRE_SCREENS_SHOTS");
    return (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
           ("coilfire_" + name + ".png");
  }
  services::ScopedServices scopedServices;
};

TEST_F(ScreensWindowTest, ARewardedAdvertWatchedToItsEndPaysCoinsThatFlyToTheCounter) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  game::ProgressService::LoadAllProgress();

  game::UICurrency* counters = game::UICurrency::Build(*world);
  game::AdvertScreen* adverts = game::AdvertScreen::Build(*world);
  auto* effect = counters->gameObject().GetComponentInChildren<game::PurchaseEffect>();
  ASSERT_NE(effect, nullptr);
  window.Frame();
  const float before = game::CurrencyManager::CurrentCoins();

  int paid = 0;
  ASSERT_TRUE(game::MonetizationSystem::ShowRV(game::RVPlacement::RV_ShopCoins, [&] {
    ++paid;
    game::CurrencyManager::AddCurrency(game::CurrencyType::Coins, 100);
  }));
  for (int i = 0; i < 120; ++i) window.Frame();
  EXPECT_TRUE(adverts->panel.Get()->activeSelf());
  ASSERT_TRUE(window.SaveScreenshot(Shot("advert_countdown").string()));
  EXPECT_EQ(paid, 0) << "no reward before the end";

  for (int i = 0; i < 60 * 8 && services::Services::Adverts().Current(); ++i) window.Frame();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(adverts->panel.Get()->activeSelf());
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), before + 100);

  for (int i = 0; i < 60 * 3 + 20; ++i) window.Frame();  // pop-ups, the pause and the first flights
  EXPECT_EQ(effect->LiveIcons(), game::PurchaseEffect::kIcons);
  ASSERT_TRUE(window.SaveScreenshot(Shot("coins_flying").string()));
  for (int i = 0; i < 60 * 8; ++i) window.Frame();
  EXPECT_EQ(effect->LiveIcons(), 0);
}

TEST_F(ScreensWindowTest, TheHealthBarOverTheGunnerDropsUnderABatsBite) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  game::RemoteVars::HasBats = true;
  SetSavedLevel(3);
  game::GameplayStage::Build(*world);

  game::PlayerHealth* health = nullptr;
  int bitten = -1;
  for (int i = 0; i < 60 * 60 && (bitten < 0 || i < bitten + 20); ++i) {
    window.Frame();
    if (!health) health = world->FindObjectOfType<game::PlayerHealth>();
    if (health && bitten < 0 && health->CurrentHealth() < health->MaxHealth()) bitten = i;
  }
  ASSERT_GE(bitten, 0) << "no bat bit the gunner";
  game::UIHealthBar* bar = world->FindObjectOfType<game::UIHealthBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->gameObject().activeInHierarchy());
  EXPECT_LT(bar->SliderA(), 1.0f);
  EXPECT_GT(bar->SliderB(), bar->SliderA()) << "the trailing layer still shows the lost part";
  ASSERT_TRUE(window.SaveScreenshot(Shot("health_bar_bite").string()));
}

TEST_F(ScreensWindowTest, TheSettingsPanelShowsItsSwitches) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  game::UISettings* settings = game::UISettings::Build(*world, "1.0.0");
  window.Frame();
  settings->OpenPanel();
  settings->SetAudio(false);
  for (int i = 0; i < 5; ++i) window.Frame();
  EXPECT_TRUE(settings->settingsPanel.Get()->activeSelf());
  EXPECT_EQ(settings->txtAudio.Get()->text, "AUDIO: OFF");
  ASSERT_TRUE(window.SaveScreenshot(Shot("settings_panel").string()));
}

}  // namespace

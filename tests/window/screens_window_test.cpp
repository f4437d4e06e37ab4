/*
 * Plays four screens in a real desktop window: an advert that pays coins, the health bar after a
 * bite, the settings panel and a level-up with a reroll. Each test skips when no display is found,
 * opens a window on the fixture's world, builds its screens and then moves time on with
 * window.Frame(). Waits are counted in frames, 60 to a second, and some end early once a condition
 * holds. The saved level and the remote settings are put in place before the stage is built.
 * Pictures are saved through Shot along the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/screens/currency/PurchaseEffect.hpp"
#include "game/screens/currency/UICurrency.hpp"
#include "game/screens/health/UIHealthBar.hpp"
#include "game/screens/perks/UIPerk.hpp"
#include "game/screens/perks/UIPerkSelection.hpp"
#include "game/screens/settings/UISettings.hpp"
#include "game/screens/xp/UIExperienceRing.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "game/store/adverts/AdvertScreen.hpp"
#include "game/store/adverts/MonetizationSystem.hpp"
#include "services/Services.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

// scopedServices is a member of the derived fixture, so it is constructed after the StageFixture
// part and destroyed before it. The window is a local of each test body and is gone before either.
class ScreensWindowTest : public stage_tests::StageFixture {
 protected:
  // COILFIRE_SCREENS_SHOTS names a folder to keep the pictures in.
  static std::filesystem::path Shot(const std::string& name) {
    // Without the variable the pictures go to the system's temporary folder; the "coilfire_"
    // prefix keeps them recognisable there.
    const char* keep = std::getenv("COILFIRE_SCREENS_SHOTS");
    return (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
           ("coilfire_" + name + ".png");
  }
  services::ScopedServices scopedServices;
};

TEST_F(ScreensWindowTest, ARewardedAdvertWatchedToItsEndPaysCoinsThatFlyToTheCounter) {
  std::string why;
  // GTEST_SKIP returns from the test body, so on a machine without a display nothing below runs
  // and the reason is reported.
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  game::ProgressService::LoadAllProgress();

  game::UICurrency* counters = game::UICurrency::Build(*world);
  game::AdvertScreen* adverts = game::AdvertScreen::Build(*world);
  auto* effect = counters->gameObject().GetComponentInChildren<game::PurchaseEffect>();
  ASSERT_NE(effect, nullptr);
  window.Frame();
  // The balance comes from the loaded progress, so the reward is checked as a difference from it,
  // not as a fixed sum.
  const float before = game::CurrencyManager::CurrentCoins();

  int paid = 0;
  // The callback runs during later frames and captures paid by reference, which holds because paid
  // lives until the end of the test. Counting the calls, not just the coins, also catches a reward
  // paid twice.
  ASSERT_TRUE(game::MonetizationSystem::ShowRV(game::RVPlacement::RV_ShopCoins, [&] {
    ++paid;
    game::CurrencyManager::AddCurrency(game::CurrencyType::Coins, 100);
  }));
  // Two seconds in, the advert must still be on the screen and unpaid.
  for (int i = 0; i < 120; ++i) window.Frame();
  EXPECT_TRUE(adverts->panel.Get()->activeSelf());
  ASSERT_TRUE(window.SaveScreenshot(Shot("advert_countdown").string()));
  EXPECT_EQ(paid, 0) << "no reward before the end";

  // Ends as soon as no advert is current; 480 frames is only the upper limit.
  for (int i = 0; i < 60 * 8 && services::Services::Adverts().Current(); ++i) window.Frame();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(adverts->panel.Get()->activeSelf());
  // The balance is already up by 100 here, before the icons have flown: the flight below is for
  // show and doesn't carry the money.
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), before + 100);

  for (int i = 0; i < 60 * 3 + 20; ++i) window.Frame();  // pop-ups, the pause and the first flights
  // This moment has to fall when the last icon has started and the first hasn't landed, so a
  // change to the effect's timing needs a new frame count above.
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
  // Saved levels count from 0, so 3 is the fourth stage.
  SetSavedLevel(3);
  game::GameplayStage::Build(*world);

  game::PlayerHealth* health = nullptr;
  int bitten = -1;
  // Waits up to a minute for the first loss of health, then draws a little longer so that the bar
  // can react. With a bite at frame 500 the loop last runs at frame 519.
  for (int i = 0; i < 60 * 60 && (bitten < 0 || i < bitten + 20); ++i) {
    window.Frame();
    // Looked up again on each frame until the player exists, then kept.
    if (!health) health = world->FindObjectOfType<game::PlayerHealth>();
    if (health && bitten < 0 && health->CurrentHealth() < health->MaxHealth()) bitten = i;
  }
  ASSERT_GE(bitten, 0) << "no bat bit the gunner";
  game::UIHealthBar* bar = world->FindObjectOfType<game::UIHealthBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->gameObject().activeInHierarchy());
  // SliderA is the current health and SliderB the layer that follows it more slowly; 19 frames
  // after the bite B must not have caught up yet.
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

// A level-up on the fourth stage: the ring fills, three cards of three
// rarities, then a gem reroll.
TEST_F(ScreensWindowTest, ALevelUpShowsTheRingFillingThreeCardsAndAReroll) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  // Switched off so that no interstitial comes between the level-up and the perk panel. The flag
  // is static and outlives the test, hence the last line that turns it on again.
  game::RemoteVars::interstitialLevelupTrigger = false;
  game::ProgressService::LoadAllProgress();
  SetSavedLevel(3);
  game::GameplayStage::Build(*world);
  // The experience is added only after the snake's entrance, or after 30 seconds at the latest.
  for (int i = 0; i < 60 * 30 && !game::StageManager::Instance()->SnakeEntranceDone(); ++i) window.Frame();
  game::GameManager* gm = game::GameManager::Instance();
  game::UIExperienceRing* ring = game::UIExperienceRing::Find();
  ASSERT_NE(ring, nullptr);
  const float need = static_cast<float>(gm->LevelUpXpRequired(gm->CurrentLevelInGame()));

  // 60 % of the level's need: the ring moves, but no level-up comes yet. With a need of 100, the
  // 60 here and the 100 added later make 160, which passes the threshold.
  gm->AddXP(need * 0.6f);
  for (int i = 0; i < 12; ++i) window.Frame();
  EXPECT_TRUE(ring->VfxPlaying()) << "the sparkle runs with the fill";
  ASSERT_TRUE(window.SaveScreenshot(Shot("xp_ring_filling").string()));

  game::UIPerkSelection* panel = game::UIPerkSelection::Instance();
  gm->AddXP(need);
  // An open panel isn't enough: the cards must also accept input before they are replaced and the
  // reroll is pressed.
  for (int i = 0; i < 60 * 5 && !(panel->IsOpen() && panel->CardsInteractable()); ++i) window.Frame();
  ASSERT_TRUE(panel->IsOpen());
  // Three rarities side by side, as a lucky offer shows them.
  const game::Rarity wanted[] = {game::Rarity::Rare, game::Rarity::Epic, game::Rarity::Legendary};
  // Each card takes the first perk of its rarity that may be offered now. The break leaves only
  // the inner loop; if no perk fits, the card keeps the one it was dealt.
  for (int card = 0; card < 3; ++card)
    for (game::WeaponSkillPerk* perk : game::PerksService::WeaponSkillPerks())
      if (perk->GetRarity() == wanted[card] && game::PerksService::CanShowSubPerk(perk)) {
        panel->perksView[static_cast<std::size_t>(card)]->SetPerk(perk);
        break;
      }
  for (int i = 0; i < 30; ++i) window.Frame();
  ASSERT_TRUE(window.SaveScreenshot(Shot("perk_choice").string()));

  game::CurrencyManager::SetCurrentGems(100);
  panel->SetGems();
  panel->gemRerollButton->Press();
  // The reroll costs 20 of the 100 gems.
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentGems(), 80);
  for (int i = 0; i < 60 && panel->PerksInAnimation(); ++i) window.Frame();
  // The extra frames let the new cards settle before the picture.
  for (int i = 0; i < 20; ++i) window.Frame();
  ASSERT_TRUE(window.SaveScreenshot(Shot("perk_reroll").string()));
  game::RemoteVars::interstitialLevelupTrigger = true;
}

}  // namespace

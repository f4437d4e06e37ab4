/*
 * Checks the currency counters, gain icons, popup queue and settings switches by building each one
 * in the fixture's world and stepping frames by hand. The tests act through static managers such
 * as CurrencyManager and PopupManager, then read the built object's public fields and texts. Each
 * frame is a sixtieth of a second, so an animation moves only as far as a test steps it.
 * SoundManager and Haptics are switched through static calls, which is why the settings test turns
 * both back on at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/screens/currency/PurchaseEffect.hpp"
#include "game/screens/currency/UICurrency.hpp"
#include "game/screens/popups/PopupManager.hpp"
#include "game/screens/settings/UISettings.hpp"
#include "game/toolkit/haptics/Haptics.hpp"
#include "tests/data/economy/EconomyFixture.hpp"

using game::CurrencyManager;
using game::CurrencyType;
using game::PopupManager;
using game::UICurrency;
using game::UISettings;

namespace {

class ScreensTest : public testing_economy::EconomyFixture {
 protected:
  // Rounds to whole frames: 0.1 s gives about 6.5 before the cast and so 6 steps, and 12 s gives
  // 720. The added half keeps a float product that lands just under a whole number from losing a
  // frame.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world->Step(1.0f / 60);
  }
};

TEST_F(ScreensTest, TheCountersFollowTheWalletAndCountASpendDown) {
  CurrencyManager::SetCurrentCoins(1200);
  CurrencyManager::SetCurrentGems(0);
  UICurrency* counters = UICurrency::Build(*world);
  world->Step(1.0f / 60);
  EXPECT_EQ(counters->txtCoins.Get()->text, "1.2K");

  // 1,200 + 98,800 makes 100,000. No frame is stepped before the check, so a gain has to reach the
  // text within the call itself.
  CurrencyManager::AddCurrency(CurrencyType::Coins, 98800);
  EXPECT_EQ(counters->txtCoins.Get()->text, "100K") << "the wallet's change refreshes the counter";
  CurrencyManager::AddCurrency(CurrencyType::Gems, 5);
  EXPECT_EQ(counters->txtGems.Get()->text, "5");

  // Leaves 1,000 coins. One frame later the text must not have reached its final value, and twelve
  // more seconds must be enough for it to arrive.
  ASSERT_TRUE(CurrencyManager::RemoveCurrency(CurrencyType::Coins, 99000));
  world->Step(1.0f / 60);
  EXPECT_NE(counters->txtCoins.Get()->text, "1K") << "the counter runs down, not jumps";
  Seconds(12);
  EXPECT_EQ(counters->txtCoins.Get()->text, "1K");
}

TEST_F(ScreensTest, EachGainFliesTenIconsThatAreAllGoneWhenTheirSequenceEnds) {
  CurrencyManager::SetCurrentCoins(0);
  UICurrency* counters = UICurrency::Build(*world);
  auto* effect = counters->gameObject().GetComponentInChildren<game::PurchaseEffect>();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(CurrencyManager::PurchaseEffect(), effect);
  // Three separate gains, at ten icons each, overlap to 30 live icons six frames later.
  for (int i = 0; i < 3; ++i) CurrencyManager::AddCurrency(CurrencyType::Coins, 10);
  Seconds(0.1f);
  EXPECT_EQ(effect->LiveIcons(), 30);
  Seconds(12);
  EXPECT_EQ(effect->LiveIcons(), 0);

  // The earlier gains total 30 coins, so one more makes 40: the text has to follow the balance
  // even when no icon is spawned.
  counters->gameObject().GetComponent<engine::Canvas>()->SetEnabled(false);
  CurrencyManager::AddCurrency(CurrencyType::Coins, 10);
  Seconds(0.1f);
  EXPECT_EQ(effect->LiveIcons(), 0) << "a disabled canvas shows nothing";
  EXPECT_EQ(counters->txtCoins.Get()->text, "40") << "the counter still follows";
}

TEST_F(ScreensTest, PopupsOpenOneAtATimeAndWaitTheirTurn) {
  PopupManager* popups = PopupManager::Build(*world);
  std::vector<std::string> closed;
  // The first call opens its popup with no frame stepped, and the second is held back, so Waiting
  // counts just the one not yet shown.
  PopupManager::ShowSimple("SimplePopup", "first", "ONE", [&] { closed.push_back("first"); });
  PopupManager::ShowSimple("SimplePopup", "second", "", [&] { closed.push_back("second"); });
  auto* first = dynamic_cast<game::SimplePopup*>(popups->CurrentPopup());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->txtCustomMessage.Get()->text, "first");
  EXPECT_EQ(popups->Waiting(), 1);

  first->ClosePopup();
  // The next popup is looked up one frame after the close, so the test does not demand that it
  // opens inside ClosePopup.
  world->Step(1.0f / 60);
  auto* second = dynamic_cast<game::SimplePopup*>(popups->CurrentPopup());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->txtCustomMessage.Get()->text, "second");
  EXPECT_EQ(second->txtCustomTitleMessage.Get()->text, "NOTICE") << "an empty title keeps the template's";
  second->ClosePopup();
  world->Step(1.0f / 60);
  EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(popups->CurrentPopup(), nullptr);
}

TEST_F(ScreensTest, APopupWithoutAManagerInTheSceneDoesNothing) {
  bool ran = false;
  PopupManager::ShowSimple("SimplePopup", "nobody sees this", "", [&] { ran = true; });
  world->Step(1.0f / 60);
  EXPECT_FALSE(ran);
}

TEST_F(ScreensTest, TheSwitchesAreStoredUnderAudioAndHapticsAndReadBackAtStart) {
  UISettings* settings = UISettings::Build(*world, "1.0");
  world->Step(1.0f / 60);
  // audioOff follows the enabled state, not its opposite: it is true while SoundManager is enabled
  // and false after SetAudio(false). hapticsOff runs the same way.
  EXPECT_TRUE(settings->audioOff) << "first start: audio on";
  EXPECT_TRUE(settings->hapticsOff);
  EXPECT_TRUE(game::SoundManager::IsEnabled());

  settings->SetAudio(false);
  settings->SetHaptics(false);
  EXPECT_EQ(engine::PlayerPrefs::GetString("AUDIO"), "False");
  EXPECT_EQ(engine::PlayerPrefs::GetString("HAPTICS"), "False");
  ASSERT_TRUE(engine::PlayerPrefs::Save());

  NewRun();
  // Both flags are forced on first, so the false values checked below have to come from the stored
  // strings and not from what the earlier half of the test left behind.
  game::SoundManager::SetIsEnabled(true);
  Brightforge::Haptics::Haptics::SetIsEnabled(true);
  UISettings* again = UISettings::Build(*world, "1.0");
  world->Step(1.0f / 60);
  EXPECT_FALSE(again->audioOff);
  EXPECT_FALSE(again->hapticsOff);
  EXPECT_FALSE(game::SoundManager::IsEnabled());
  EXPECT_FALSE(Brightforge::Haptics::Haptics::IsEnabled());
  EXPECT_EQ(again->txtVersion.Get()->text, "Version 1.0");

  engine::PlayerPrefs::SetString("AUDIO", "true");
  again->GetAudio();
  EXPECT_TRUE(again->audioOff) << "read case-insensitively";
  game::SoundManager::SetIsEnabled(true);
  Brightforge::Haptics::Haptics::SetIsEnabled(true);
}

}  // namespace

/*
 * Walks through the shop in a real window as a buyer would: a free coin reward, the first step of
 * the gem ladder, then a gem pack bought through the confirmation dialog. The currency counters,
 * pop-ups, advert screen and dialog are built before the shop opens. Buttons are pressed directly,
 * and frames are drawn after each press so that its effects can play out. The steps share one
 * balance, so their order matters: the 5 gems of the ladder are part of the 505 expected after the
 * purchase.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/screens/currency/UICurrency.hpp"
#include "game/screens/popups/PopupManager.hpp"
#include "game/store/adverts/AdvertScreen.hpp"
#include "game/store/shop/PurchaseDialog.hpp"
#include "game/store/shop/UIChainedReward.hpp"
#include "tests/store/ShopFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

class ShopWindowTest : public testing_shop::ShopFixture {
 protected:
  // COILFIRE_SCREENS_SHOTS names a folder to keep the pictures in.
  static std::filesystem::path Shot(const std::string& name) {
    // The "coilfire_shop_" prefix keeps these pictures apart from those of the other screens,
    // which may go to the same folder.
    const char* keep = std::getenv("COILFIRE_SCREENS_SHOTS");
    return (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
           ("coilfire_shop_" + name + ".png");
  }
  void Frames(engine::DesktopWindow& window, int n) {
    for (int i = 0; i < n; ++i) window.Frame();
  }
  // Scrolls the shop so that the section's top is near the top of the view.
  void ScrollTo(const std::string& title) {
    engine::GameObject* section = SectionObject(title);
    ASSERT_NE(section, nullptr) << title;
    auto* content = shop->rectTransform.Get();
    // Sections lie below the content's top, at negative y, and the content moves up to reveal
    // them. A section at -1200 gives y = 1200 and puts the content at 900, so the section stops
    // 300 units short of the top.
    const float y = -section->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    content->anchoredPosition = {content->anchoredPosition.x, y - 300};
  }
};

TEST_F(ShopWindowTest, TheShopShowsItsSectionsPaysAFreeRewardAndSellsAPackThroughTheConfirmation) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();

  game::UICurrency::Build(*world);
  game::PopupManager::Build(*world);
  game::AdvertScreen::Build(*world);
  game::PurchaseDialog* dialog = game::PurchaseDialog::Build(*world);
  OpenShop();
  // Sends the shop's messages to the real pop-up manager, which is where the purchase confirmation
  // is looked for at the end.
  shop->showPopup = [](const std::string& t, const std::string& m, const std::string& title) {
    game::PopupManager::ShowSimple(t, m, title);
  };
  Frames(window, 30);
  ASSERT_TRUE(window.SaveScreenshot(Shot("top").string()));
  EXPECT_TRUE(SectionShown(game::Store::STARTER_PACK));
  EXPECT_TRUE(SectionShown(game::Store::COINS_PACKS));

  ScrollTo("FREE REWARDS");
  Frames(window, 5);
  game::StoreSubItemViewer* free = View("free");
  ASSERT_NE(free, nullptr);
  free->btnAcquire.Get()->Press();
  Frames(window, 40);  // the coins fly to the counter
  EXPECT_EQ(game::CurrencyManager::CurrentCoins(), 500);
  EXPECT_EQ(storeData().watchedCoins, 1) << "claimed and counted";
  ASSERT_TRUE(window.SaveScreenshot(Shot("free_claimed").string()));

  // Press acts on the button itself, so it works before the section is scrolled into view; the
  // scrolling is for the picture.
  world->FirstLive<game::UIChainedReward>()->btnAcquire.Get()->Press();
  ScrollTo("DAILY GEMS");
  Frames(window, 40);
  EXPECT_EQ(game::CurrencyManager::CurrentGems(), 5);
  ASSERT_TRUE(window.SaveScreenshot(Shot("ladder").string()));

  ScrollTo("GEM PACKS");
  Frames(window, 5);
  View("pouch")->btnAcquire.Get()->Press();
  Frames(window, 5);
  // Pressing the pack only opens the dialog with its price. The purchase goes through at Confirm.
  ASSERT_TRUE(dialog->panel.Get()->activeSelf());
  EXPECT_EQ(dialog->txtPrice.Get()->text, "4.99 USD");
  ASSERT_TRUE(window.SaveScreenshot(Shot("confirmation").string()));
  dialog->Confirm();
  Frames(window, 30);
  // The 5 gems of the ladder plus 500 from the pack.
  EXPECT_EQ(game::CurrencyManager::CurrentGems(), 505);
  EXPECT_NE(game::PopupManager::Instance()->CurrentPopup(), nullptr) << "the purchase is confirmed";
  ASSERT_TRUE(window.SaveScreenshot(Shot("bought").string()));
}

}  // namespace

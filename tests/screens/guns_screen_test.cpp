/*
 * Plays the guns tab through the real menu scene: a test sets the coins, opens the tab, presses
 * buttons on a gun's card and in its window, then reads the result from GunsService,
 * CurrencyManager and the store. Coin guns and premium guns open different windows, and only the
 * first kind is paid in coins. The coin balance has to be set before the press it pays for, and
 * the dots and models are read some steps after a change.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/screens/guns/UIGunCard.hpp"
#include "game/screens/guns/UIGunModal.hpp"
#include "game/screens/guns/UIGunRender.hpp"
#include "game/screens/guns/UIGunScroll.hpp"
#include "game/screens/guns/UIPlayerVisualWeapons.hpp"
#include "game/screens/popups/PopupManager.hpp"
#include "tests/screens/MenuFixture.hpp"

namespace {

using game::GunsService;
using game::MenuTab;

class GunsScreenTest : public testing_menu::MenuFixture {
 protected:
  // The menu's objects start only on the step after loading, so the two steps must come before the
  // tap. The 0.6 s then lets the tab change play out before a card is read.
  void OpenGuns() {
    LoadMenu();
    Step(2);
    Tap(MenuTab::Guns);
    Seconds(0.6f);
  }
  game::UIGunScroll* List() { return world->FirstLive<game::UIGunScroll>(); }
  // Finds the card by its gun's type name, skipping cards with no gun set, and gives null when
  // none matches. It needs the menu loaded, since List() is dereferenced unchecked.
  game::UIGunCard* Card(const std::string& type) {
    for (const auto& c : List()->weaponCards)
      if (c.Get() && c->GunConfigOf() && c->GunConfigOf()->gunType == type) return c.Get();
    return nullptr;
  }
  static void Click(Brightforge::ButtonBehaviour* b) { b->Interact(Brightforge::InteractionType::ClickUp); }
  // Looks at the whole parent chain, so an active button under a hidden parent counts as hidden.
  // So does a null component.
  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  const engine::ClassInfo* Gun(const std::string& type) { return engine::ClassRegistry::Instance().Find(type); }
  std::string Equipped() { return GunsService::EquippedGun()->SelectedTypeName; }
};

TEST_F(GunsScreenTest, ACoinGunIsBoughtEquippedAndUpgradedAndReadBackAfterARestart) {
  // The balance is followed through the test: 1000 less the SMG's 135 leaves 865, and the upgrade
  // is then taken off that.
  game::CurrencyManager::SetCurrentCoins(1000);
  OpenGuns();
  game::UIGunCard* smg = Card("SMGWeapon");
  ASSERT_NE(smg, nullptr);
  EXPECT_TRUE(Shown(smg->btnBuy.Get()));
  EXPECT_FALSE(Shown(smg->btnEquip.Get()));
  EXPECT_EQ(smg->txtBuy->text, "<sprite index=11>135");
  EXPECT_EQ(Card("PistolWeapon")->txtEquip->text, "EQUIPPED");

  Click(smg->btnBuy.Get());
  game::UIGunModal* window = List()->Modal();
  ASSERT_TRUE(window->IsOpen());
  EXPECT_EQ(window->gunTitleTxt->text, "SMG");
  EXPECT_TRUE(Shown(window->buyBtn.Get()));
  window->buyBtn->Press();
  EXPECT_TRUE(GunsService::IsGunOwned(Gun("SMGWeapon")));
  EXPECT_EQ(Equipped(), "SMGWeapon") << "a gun bought is a gun held";
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 865);
  EXPECT_TRUE(Shown(window->upgradeBtn.Get()));
  EXPECT_TRUE(window->equippedLabel->activeSelf());
  // Read before the press, so the expected balance uses the price of the upgrade on offer and not
  // the price of the one after it.
  const float upgradeCost = GunsService::GetGunCost(Gun("SMGWeapon"));
  window->upgradeBtn->Press();
  EXPECT_EQ(GunsService::GetGunLevel(Gun("SMGWeapon")), 2);
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 865 - upgradeCost);
  EXPECT_EQ(window->gunLevelTxt->text, "Level 2");
  window->closeBtn->Press();
  EXPECT_FALSE(window->IsOpen());
  // Buying the SMG moved the equipped mark, so the pistol's card has to change its label although
  // nothing on it was pressed.
  EXPECT_EQ(Card("PistolWeapon")->txtEquip->text, "EQUIP");
  EXPECT_EQ(Card("SMGWeapon")->txtEquip->text, "EQUIPPED");

  Click(Card("PistolWeapon")->btnEquip.Get());
  EXPECT_EQ(Equipped(), "PistolWeapon");

  // From here only the services are asked, as no menu is loaded in the new run. What they return
  // must have come from the saved data.
  NewRun();
  EXPECT_EQ(GunsService::GetGunLevel(Gun("SMGWeapon")), 2);
  EXPECT_EQ(Equipped(), "PistolWeapon");
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 865 - upgradeCost);
}

TEST_F(GunsScreenTest, TooFewCoinsChangeNothingAndLeadToTheStore) {
  // Ten coins against a price of 135: the window still opens, with its cost in red, and the press
  // on buy closes it and moves to the store tab.
  game::CurrencyManager::SetCurrentCoins(10);
  OpenGuns();
  Click(Card("SMGWeapon")->btnBuy.Get());
  game::UIGunModal* window = List()->Modal();
  EXPECT_EQ(window->costsText[0]->color, engine::Color(1, 0, 0, 1));
  window->buyBtn->Press();
  EXPECT_FALSE(GunsService::IsGunOwned(Gun("SMGWeapon")));
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 10);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Store);
}

TEST_F(GunsScreenTest, APremiumGunIsSoldByTheStoreAndGrantedOnceWhenThePurchaseCompletes) {
  // Far more coins than needed, so that an unchanged balance shows the gun is not sold for coins,
  // rather than that the player could not pay.
  game::CurrencyManager::SetCurrentCoins(1e6f);
  OpenGuns();
  game::UIGunCard* bazooka = Card("BazookaWeapon");
  ASSERT_NE(bazooka, nullptr);
  EXPECT_TRUE(Shown(bazooka->btnBuy.Get())) << "its first level needs no stage";
  EXPECT_EQ(bazooka->txtBuy->text, "3.99 <size=25>USD</size>");
  Step(6);
  EXPECT_FALSE(bazooka->HasNotification()) << "a premium gun has no red dot";

  Click(bazooka->btnBuy.Get());
  // Premium guns have a window of their own. The coin window is checked as well, because opening
  // both would offer the gun twice.
  game::UIGunModal* window = List()->ModalPremium();
  ASSERT_TRUE(window->IsOpen());
  EXPECT_FALSE(List()->Modal()->IsOpen());
  EXPECT_EQ(window->costsText[0]->text, "3.99 <size=25>USD</size>");
  window->buyBtn->Press();
  // The press only leaves a pending purchase. Ownership has to wait for the store's confirmation,
  // so the gun is still not owned here.
  ASSERT_NE(store->Pending(), nullptr) << "the store asks for the purchase";
  EXPECT_EQ(store->Pending()->id, "starter_pack_bazooka");
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 1e6f) << "never a coin purchase";
  EXPECT_FALSE(GunsService::IsGunOwned(Gun("BazookaWeapon")));

  game::StoreManager::Instance()->GrantProduct("gemspack01");  // another product: the window stays as it is
  EXPECT_FALSE(GunsService::IsGunOwned(Gun("BazookaWeapon")));
  EXPECT_TRUE(Shown(window->buyBtn.Get()));

  // Both the shop and the open window react to the completed purchase. A second grant would raise
  // the gun to level 2, which is why the level is checked and not just the ownership.
  store->Confirm();
  Step();
  EXPECT_TRUE(GunsService::IsGunOwned(Gun("BazookaWeapon")));
  EXPECT_EQ(GunsService::GetGunLevel(Gun("BazookaWeapon")), 1) << "granted once, by the shop and the window together";
  EXPECT_EQ(Equipped(), "BazookaWeapon");
  EXPECT_FALSE(Shown(window->buyBtn.Get()));
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 1e6f);

  NewRun();
  EXPECT_EQ(GunsService::GetGunLevel(Gun("BazookaWeapon")), 1);
  EXPECT_EQ(Equipped(), "BazookaWeapon");
}

TEST_F(GunsScreenTest, RedDotsMarkAGunToBuyAndTheHeldGunToUpgrade) {
  OpenGuns();
  struct Case {
    float coins;
    bool pistol, smg;
  };
  const float smgCost = GunsService::GetGunCost(Gun("SMGWeapon"));
  const float pistolCost = GunsService::GetGunCost(Gun("PistolWeapon"));
  // The middle case rests on this order: with exactly pistolCost coins the held pistol can be
  // upgraded while the SMG is still too dear.
  ASSERT_LT(pistolCost, smgCost);
  for (const Case c : {Case{0, false, false}, Case{pistolCost, true, false}, Case{smgCost, true, true}}) {
    SCOPED_TRACE(c.coins);
    game::CurrencyManager::SetCurrentCoins(c.coins);
    // The dots are not read in the same step as the coin change; the cards get six steps to catch
    // up.
    Step(6);
    EXPECT_EQ(Card("PistolWeapon")->HasNotification(), c.pistol);
    EXPECT_EQ(Card("SMGWeapon")->HasNotification(), c.smg);
    EXPECT_FALSE(Card("RifleWeapon")->HasNotification()) << "its stage is not reached";
  }
  // Owned but not held: no dot, even when its upgrade is affordable.
  GunsService::AcquireGun(Gun("SMGWeapon"));
  // Acquiring, unlike buying in the window, leaves the pistol in hand. With 100000 coins the price
  // is no longer what keeps the SMG's dot off.
  game::CurrencyManager::SetCurrentCoins(1e5f);
  Step(6);
  EXPECT_FALSE(Card("SMGWeapon")->HasNotification());
  EXPECT_TRUE(Card("PistolWeapon")->HasNotification());
}

TEST_F(GunsScreenTest, TheCharacterAndTheTurningModelFollowTheEquippedGun) {
  game::CurrencyManager::SetCurrentCoins(1000);
  OpenGuns();
  Step(2);
  auto* render = world->FirstLive<game::UIGunRender>();
  ASSERT_NE(render, nullptr);
  ASSERT_NE(render->CurrentVisual(), nullptr);
  EXPECT_EQ(render->CurrentVisual()->name(), "GunModel_PistolWeapon");
  const float before = render->Rotation().y;
  Step(30);
  EXPECT_GT(render->Rotation().y, before) << "it turns by itself";

  Click(Card("SMGWeapon")->btnBuy.Get());
  List()->Modal()->buyBtn->Press();
  Step();
  EXPECT_EQ(render->CurrentVisual()->name(), "GunModel_SMGWeapon");

  // The character with the gun in its hands is looked up on the home tab, after the tab change has
  // had its time.
  Tap(MenuTab::Home);
  Seconds(0.6f);
  auto* hands = world->FirstLive<game::UIPlayerVisualWeapons>();
  ASSERT_NE(hands, nullptr);
  // Counting the active models catches two faults that the name check alone would miss: no model
  // shown at all, and the right one shown twice.
  int shown = 0;
  for (const game::WepaonObjectPair& p : hands->visualWeapons) {
    ASSERT_NE(p.Visual.Get(), nullptr);
    if (p.Visual->activeSelf()) {
      ++shown;
      EXPECT_EQ(p.WeaponType.SelectedTypeName, "SMGWeapon");
    }
  }
  EXPECT_EQ(shown, 1);
  // A gun without an entry in this list would leave the character empty-handed once equipped.
  EXPECT_EQ(hands->visualWeapons.size(), GunsService::AllGuns().size());
}

}  // namespace

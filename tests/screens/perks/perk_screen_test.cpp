// The level-up's screen in the Gameplay scene: the cards, the experience ring,
// rerolls by advert and by gems, and get-all.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/player/perks/PerksConfig.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/screens/perks/UIPerk.hpp"
#include "game/screens/perks/UIPerkSelection.hpp"
#include "game/screens/perks/UIUpgradeSkill.hpp"
#include "game/screens/xp/UIExperienceRing.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "services/Services.hpp"
#include "services/adverts/IAdvertService.hpp"
#include "tests/stage/StageFixture.hpp"

namespace {

using game::CurrencyManager;
using game::CurrencyType;
using game::GameManager;
using game::Perk;
using game::Rarity;
using game::UIPerk;
using game::UIPerkSelection;

// Holds the services and the pointers the tests share, but builds no stage in SetUp: a test calls
// Build with the saved level it needs, and gm and panel stay null until then.
class PerkScreenTest : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    adverts = std::make_shared<services::LocalAdvertService>();
    services::Services::Install(adverts);
    // Switched off before a stage exists, so that the adverts a test counts are the ones its own
    // button presses start.
    game::RemoteVars::interstitialLevelupTrigger = false;
  }
  void TearDown() override {
    // The flag is static and outlives the world, so it has to be put back here or later tests
    // would run with it off.
    game::RemoteVars::interstitialLevelupTrigger = true;
    StageFixture::TearDown();
  }
  // The Gameplay scene's stage at a saved level, the snake in; the bar fills
  // with any orb.
  void Build(int savedLevel) {
    // The order matters: progress is loaded first, then the level is set over it, and the stage is
    // built last so that it starts from that level. Returns void because the ASSERT macros need
    // it.
    game::ProgressService::LoadAllProgress();
    SetSavedLevel(savedLevel);
    game::GameplayStage::Build(*world);
    gm = GameManager::Instance();
    ASSERT_TRUE(StepUntil([] { return game::StageManager::Instance()->SnakeEntranceDone(); }, 60 * 30));
    gm->levelsInGame = {10, 10, 10, 10, 10, 10};
    // The pointers are fetched anew by each Build, since a test may have swapped the world for a
    // new one first.
    panel = UIPerkSelection::Instance();
    ASSERT_NE(panel, nullptr);
  }
  // Fills the bar and waits for the panel with its cards unlocked.
  // `bars` full bars of experience at once: the rest is banked.
  void LevelUp(float bars = 1) {
    // The level rises only after the ring has filled, and the panel then opens with its cards
    // still locked, so both conditions are awaited. A press before the cards unlock would not test
    // a real pick.
    gm->AddXP(Need() * bars);
    ASSERT_TRUE(StepUntil([&] { return panel->IsOpen() && panel->CardsInteractable(); }, 60 * 5));
  }
  // Asks for the level held at this moment, so the answer belongs to the next level once a
  // level-up has gone through.
  float Need() const { return static_cast<float>(gm->LevelUpXpRequired(gm->CurrentLevelInGame())); }
  // Sixty steps make a second. Adding 0.5 before the cast rounds to the nearest step: 0.33 s gives
  // 19.8, then 20.3, so 20 steps instead of 19.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  bool WaitClosed() {
    return StepUntil([&] { return !panel->IsOpen(); }, 60 * 5);
  }
  // The advert has its own clock, so it is advanced by hand, one world step after each sixtieth.
  // The loop ends when no advert is showing, or after 600 rounds (ten seconds); with no advert up
  // it does nothing.
  void WatchAdvert() {
    for (int i = 0; i < 60 * 10 && adverts->Current(); ++i) {
      adverts->Advance(1.0 / 60);
      Step();
    }
  }
  // A set folds equal pointers together, so its size falls below the offer's when one perk is
  // drawn twice.
  std::set<Perk*> OfferSet() {
    const auto o = panel->Offer();
    return {o.begin(), o.end()};
  }

  // Kept as the local type, not the interface, because the tests drive it through Advance and
  // Close and count its Shows.
  std::shared_ptr<services::LocalAdvertService> adverts;
  services::ScopedServices scopedServices;
  GameManager* gm = nullptr;
  UIPerkSelection* panel = nullptr;
};

TEST_F(PerkScreenTest, ALevelUpShowsThreeDifferentCardsAndAPickResumesTheRun) {
  Build(0);
  LevelUp();
  EXPECT_TRUE(GameManager::IsPaused());
  ASSERT_EQ(panel->Offer().size(), 3u);
  EXPECT_EQ(OfferSet().size(), 3u);
  // The test does not know which perks were drawn, so each card is compared with the perk it
  // holds, not with fixed text.
  for (const auto& ref : panel->perksView) {
    UIPerk* card = ref.Get();
    EXPECT_EQ(card->rarityTxt->text, UIPerk::RarityText(card->GetPerk()->GetRarity()));
    EXPECT_EQ(card->iconImg->sprite, card->GetPerk()->Icon());
    EXPECT_FALSE(card->perkDescriptionTxt->text.empty());
    // A brace left in the text would mean a placeholder of the description was never filled in.
    EXPECT_EQ(card->perkDescriptionTxt->text.find('{'), std::string::npos) << card->perkDescriptionTxt->text;
    EXPECT_FALSE(card->newPerkTag->activeSelf()) << "no new mark on the first stage";
  }
  // Copied before the press, while the offer still stands; the run's record of picks is compared
  // by this string.
  const std::string chosen = panel->Offer()[1]->ToString();
  panel->perksView[1]->SelectButton()->Press();
  panel->perksView[0]->SelectButton()->Press();  // too late: the pick took every card's handler
  ASSERT_TRUE(WaitClosed());
  EXPECT_FALSE(GameManager::IsPaused());
  EXPECT_FALSE(GameManager::IsEvolving());
  // Comparing the whole list also proves that the late press on the first card added nothing.
  EXPECT_EQ(gm->PerksSelected(), std::vector<std::string>{chosen});
}

// Experience comes in two halves: the first only moves the ring, the second completes the bar and
// must pause the run at once while the level itself waits for the ring.
TEST_F(PerkScreenTest, TheRingHoldsTheLevelUpUntilItsFillReachesTheTop) {
  Build(0);
  game::UIExperienceRing* ring = game::UIExperienceRing::Find();
  ASSERT_NE(ring, nullptr);
  const float need = Need();
  gm->AddXP(need / 2);
  Seconds(1);
  EXPECT_NEAR(ring->Fill(), 0.5f, 0.01f) << "half the first level";
  gm->AddXP(need / 2);
  EXPECT_EQ(gm->CurrentLevelInGame(), 0) << "held while the ring fills";
  EXPECT_TRUE(GameManager::IsPaused());
  Seconds(ring->timeSliderGrow * 0.5f);
  EXPECT_EQ(gm->CurrentLevelInGame(), 0);
  // One and a half grow times have now passed since the bar was completed, which is past the end
  // of the fill.
  Seconds(ring->timeSliderGrow);
  EXPECT_EQ(gm->CurrentLevelInGame(), 1);
  EXPECT_FLOAT_EQ(ring->Fill(), 1);
  ASSERT_TRUE(StepUntil([&] { return panel->IsOpen() && panel->CardsInteractable(); }, 60 * 5));
  panel->perksView[0]->SelectButton()->Press();
  ASSERT_TRUE(WaitClosed());
  Seconds(1);
  EXPECT_NEAR(ring->Fill(), 0, 0.01f) << "redrawn at the new level's empty bar";
  EXPECT_FALSE(ring->VfxPlaying()) << "without its sparkle";
}

// Levels are saved from zero, so 2 is the third stage: the video reroll and get-all arrive there,
// the gem reroll one stage later.
TEST_F(PerkScreenTest, TheControlsComeWithTheStages) {
  struct Case {
    int level;
    bool video, gems, getAll;
  };
  for (const Case& c : {Case{0, false, false, false}, Case{1, false, false, false}, Case{2, true, false, true},
                        Case{3, true, true, true}}) {
    SCOPED_TRACE(c.level);
    // Each case gets its own world, so no panel or button state carries over from the stage
    // before.
    world = std::make_unique<engine::World>();
    Build(c.level);
    // Pushed on by the same amount in each case, so the saved level is what makes the difference
    // between them.
    gm->GetAllPerksTimer().Tick(1000);
    LevelUp();
    EXPECT_EQ(panel->videoRerollButton->gameObject().activeSelf(), c.video);
    EXPECT_EQ(panel->gemRerollButton->gameObject().activeSelf(), c.gems);
    EXPECT_EQ(panel->getAllParent->activeSelf(), c.getAll);
  }
}

TEST_F(PerkScreenTest, AGemRerollCostsItsPriceAndDrawsAgainAndShortGemsChargeNothing) {
  Build(3);
  LevelUp();
  // The price is written out here, so a change of the reroll's price has to be made in this test
  // too. The balance is tried at 19, one short, and then at exactly 20.
  const int cost = 20;
  CurrencyManager::SetCurrentGems(static_cast<float>(cost - 1));
  panel->gemRerollButton->Press();
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentGems(), static_cast<float>(cost - 1));
  EXPECT_TRUE(panel->notEnoughtGemPopup->activeSelf()) << "the short-gems effect";
  EXPECT_FALSE(panel->PerksInAnimation());

  CurrencyManager::SetCurrentGems(static_cast<float>(cost));
  panel->gemRerollButton->Press();
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentGems(), 0);
  EXPECT_TRUE(panel->PerksInAnimation());
  panel->gemRerollButton->Press();  // while one runs: nothing
  // The gems go at the press, but the new cards take time to come in, so the offer is checked
  // after the animation.
  ASSERT_TRUE(StepUntil([&] { return !panel->PerksInAnimation(); }, 60 * 5));
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentGems(), 0);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->Offer().size(), 3u);
}

TEST_F(PerkScreenTest, AVideoRerollDrawsAgainOnlyWhenWatchedAndNeverOverlapsAnother) {
  Build(2);
  LevelUp();
  panel->videoRerollButton->Press();
  ASSERT_NE(adverts->Current(), nullptr) << "the advert shows";
  // The flag is already set while the advert is up, before any card moves; that is what holds off
  // the second tap.
  EXPECT_TRUE(panel->PerksInAnimation());
  panel->videoRerollButton->Press();
  EXPECT_EQ(adverts->Shows(), 1) << "a second tap starts no second advert";
  // Closed early: no reward, the offer stays, the buttons work again.
  const std::vector<Perk*> before = panel->Offer();
  // Closed without a single Advance, so the advert cannot have earned its reward.
  ASSERT_TRUE(adverts->Close());
  Step();
  EXPECT_FALSE(panel->PerksInAnimation());
  EXPECT_EQ(panel->Offer(), before);

  panel->videoRerollButton->Press();
  WatchAdvert();
  ASSERT_TRUE(StepUntil([&] { return !panel->PerksInAnimation(); }, 60 * 5));
  // The count covers both adverts of the test: the one closed early and the one watched.
  EXPECT_EQ(adverts->Shows(), 2);
  EXPECT_EQ(panel->Offer().size(), 3u);
  EXPECT_TRUE(panel->IsOpen());
}

TEST_F(PerkScreenTest, GetAllTakesEveryCardGrantsABankedLevelOnceAndClosesOnce) {
  Build(2);
  gm->GetAllPerksTimer().Tick(1000);
  // Declared before the subscription that captures it by reference, so it outlives the handler.
  int closes = 0;
  auto closed = GameManager::OnUpgradePurchased().Subscribe([&] { ++closes; });
  // With bars of 10 this adds 25: 10 for the first level, 10 for the banked one, and 5 left over,
  // too little for a third.
  LevelUp(2.5f);  // one level and a bank of one and a half: one more level after
                  // the pick
  ASSERT_TRUE(panel->getAllParent->activeSelf());
  const std::vector<Perk*> offer = panel->Offer();
  ASSERT_EQ(offer.size(), 3u);
  panel->getAllButton->Press();
  WatchAdvert();
  Step();
  EXPECT_EQ(gm->PerksSelected().size(), 3u) << "every card";
  EXPECT_EQ(gm->CurrentLevelInGame(), 2) << "the banked level, once";
  EXPECT_TRUE(panel->IsOpen()) << "its offer comes a second later";
  ASSERT_TRUE(StepUntil([&] { return panel->CardsInteractable(); }, 60 * 3));
  panel->perksView[0]->SelectButton()->Press();
  ASSERT_TRUE(WaitClosed());
  // An extra second gives a second close, if there were one, time to arrive before the count is
  // read.
  Seconds(1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(gm->CurrentLevelInGame(), 2);
  // Three cards from get-all and one picked from the banked level's offer.
  EXPECT_EQ(gm->PerksSelected().size(), 4u);
}

// Works on a single card directly, with perks made for the test, so no level-up is needed. The
// rarity called Rare in code is shown to the player as SPECIAL.
TEST_F(PerkScreenTest, ACardShowsItsRarityAndItsNewMarkOnceAndRefusesARarityWithoutALook) {
  Build(1);
  auto* perk = world->Service<engine::Resources>().Add("Pistol_Test_Rare", std::make_unique<game::WeaponSkillPerk>());
  perk->title = "Test";
  perk->rarity = Rarity::Rare;
  perk->description = "Plain";
  UIPerk* card = panel->perksView[0].Get();
  card->SetPerk(perk);
  EXPECT_EQ(card->rarityTxt->text, "SPECIAL");
  EXPECT_EQ(card->frameImg->sprite, "frame_rare");
  EXPECT_TRUE(card->newPerkTag->activeSelf()) << "first seen on the second stage";
  // Showing the perk once is enough to mark it as seen, so the same call now gives no mark.
  card->SetPerk(perk);
  EXPECT_FALSE(card->newPerkTag->activeSelf());
  EXPECT_EQ(UIPerk::RarityText(Rarity::Epic), "EPIC");

  // After a tap the frame no longer reacts; a new perk makes it react again.
  card->SelectButton()->Press();
  EXPECT_FALSE(card->frameImg->raycastTarget);
  card->SetPerk(perk);
  EXPECT_TRUE(card->frameImg->raycastTarget);

  card->visuals.erase(card->visuals.begin() + 3);  // no Legendary look
  auto* legendary =
      world->Service<engine::Resources>().Add("Pistol_Top_Legendary", std::make_unique<game::WeaponSkillPerk>());
  legendary->rarity = Rarity::Legendary;
  // Starts capturing here, so the errors found below come from the two refused perks.
  engine::LogCapture log;
  card->SetPerk(legendary);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Visual for rarity Legendary is null"));
  // A refused perk changes nothing: the card keeps the one it had.
  EXPECT_EQ(card->GetPerk(), perk);
  card->SetPerk(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Perk is null"));
}

TEST_F(PerkScreenTest, TheOlderPanelLaysOutOneCardPerDrawnPerkAndReplacesThemOnADrawAgain) {
  Build(1);
  game::UIUpgradeSkill* older = game::UIUpgradeSkill::Build(*world);
  older->Init();
  Step();
  // The reference stays in use after the second draw, because the container is kept and its
  // children are replaced.
  engine::Transform& content = older->contentPowerUps->transform();
  ASSERT_EQ(content.childCount(), 3);
  auto* first = content.GetChild(0)->gameObject().GetComponent<game::UIPowerUpTemp>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->txtName->text, first->GetPerk()->Title());
  EXPECT_EQ(first->txtDesc->text, game::PerksService::CardDescription(*first->GetPerk()));

  // Only one perk left to draw: one card, the old ones gone.
  game::PerksConfig* config = game::PerksConfig::Instance();
  // Taken before the list is overwritten, since the new list is built from it.
  Perk* only = config->AllPerks().front();
  config->allPerks = {engine::AssetRef<Perk>(only)};
  // Run after the list is replaced and before the draw, so that the draw works from the shortened
  // list.
  config->SanitizePerks();
  older->GenerateSkills();
  Step();
  // One child, not four, shows both that the old cards went and that a short pool is not padded
  // with repeats.
  ASSERT_EQ(content.childCount(), 1);
  EXPECT_EQ(content.GetChild(0)->gameObject().GetComponent<game::UIPowerUpTemp>()->GetPerk(), only);
}

}  // namespace

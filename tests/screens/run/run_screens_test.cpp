// The run's display and its end panels in the real "Gameplay" stage: the coins of a win and a
// loss, the revive offer, the pause, the advert offers and the substage dots.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/screens/perks/UIPerkSelection.hpp"
#include "game/screens/run/UIGameplay.hpp"
#include "game/screens/run/UILose.hpp"
#include "game/screens/run/UIRevive.hpp"
#include "game/screens/run/UIStageIndicator.hpp"
#include "game/screens/run/UIWin.hpp"
#include "game/screens/settings/UISettings.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/LevelMultipliers.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "services/Services.hpp"
#include "services/adverts/IAdvertService.hpp"
#include "tests/stage/StageFixture.hpp"

namespace {

using game::CurrencyManager;
using game::CurrencyType;
using game::GameManager;
using game::StageManager;
using game::UIGameplay;

// Asks for the whole hierarchy, so a panel under a hidden parent counts as hidden; an empty
// reference counts as hidden too.
template <class T>
bool Shown(const engine::Ref<T>& ref) {
  return ref.Get() && ref->gameObject().activeInHierarchy();
}

// Build makes a complete run and can be called several times in a test; Win, Die and WatchAdvert
// then carry that run to the panel under test. The raw pointers belong to the latest Build.
class RunScreensTest : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    adverts = std::make_shared<services::LocalAdvertService>();
    services::Services::Install(adverts);
    // Off for these tests, so that a level-up does not add an advert of its own; static, so
    // TearDown has to turn it back on.
    game::RemoteVars::interstitialLevelupTrigger = false;
  }
  void TearDown() override {
    game::RemoteVars::interstitialLevelupTrigger = true;
    StageFixture::TearDown();
  }

  // The stage of a saved level with its snake in; no level-up unless a test asks for one.
  void Build(int savedLevel) {
    // A fresh world comes first, which lets one test play several runs without panels or spent
    // revives left from the last.
    world = std::make_unique<engine::World>();
    game::ProgressService::LoadAllProgress();
    SetSavedLevel(savedLevel);
    // These two flags are static and survive the old world, so a run that ended paused or lost
    // would otherwise stop this one from starting.
    GameManager::SetIsPaused(false);
    GameManager::SetIsGameOver(false);
    game::GameplayStage::Build(*world);
    settings = game::UISettings::Build(*world, "test");
    gm = GameManager::Instance();
    // A first level of a million experience keeps the kills in these tests from opening the perk
    // panel.
    gm->levelsInGame = {1000000};
    // Assets belong to their world: changing them here changes this run only.
    table = gm->GetLevelMultipliersTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(StepUntil([] { return StageManager::Instance()->SnakeEntranceDone(); }, 60 * 30));
    ui = UIGameplay::Instance();
    ASSERT_NE(ui, nullptr);
  }
  void SetCoinsMultiplier(int row, float value) {
    ASSERT_LT(row, static_cast<int>(table->levelMultipliers.size()));
    table->levelMultipliers[static_cast<std::size_t>(row)].coinsMultiplier = value;
  }
  // Kills every snake until the win panel shows.
  void Win() {
    // The snake is fetched again at each step because a stage may send several, and there may be
    // none between two of them. Gives up after a minute of steps.
    for (int i = 0; i < 60 * 60 && !Shown(ui->panelWin); ++i) {
      if (game::SnakeController* snake = StageManager::Instance()->Snake())
        for (game::Segment* s : std::vector<game::Segment*>(snake->Segments()))
          if (!s->IsEdge() && !s->IsDead()) s->ModifyHealth(-1e9f, game::TypeFeedback::Damage);
      Step();
    }
    ASSERT_TRUE(Shown(ui->panelWin));
    Step();  // its first frame pays
  }
  // Damage is passed as a negative amount, here large enough to kill at any health.
  void Die() { world->FindObjectOfType<game::PlayerHealth>()->TakeDamage(-1e9f, false, false); }
  void DieAndWaitForRevive() {
    Die();
    // The offer comes some time after the death, so it is awaited; the step after it lets the
    // panel run its first frame.
    ASSERT_TRUE(StepUntil([&] { return Shown(revive()); }, 60 * 5));
    Step();
  }
  bool RunGoesOn() const {
    return !GameManager::IsPaused() && !world->FindObjectOfType<game::PlayerHealth>()->IsDead();
  }
  void WatchAdvert() {
    for (int i = 0; i < 60 * 10 && adverts->Current(); ++i) {
      adverts->Advance(1.0 / 60);
      Step();
    }
    // One more step after the advert is gone lets its result take effect. It also runs when no
    // advert came up at all.
    Step();
  }
  // Asked for at each use and not kept, so it follows whichever revive panel the display currently
  // holds, and is empty when there is none.
  engine::Ref<game::UIRevive> revive() const { return engine::Ref<game::UIRevive>(ui->CurrentPanelRevive()); }

  std::shared_ptr<services::LocalAdvertService> adverts;
  services::ScopedServices scopedServices;
  GameManager* gm = nullptr;
  UIGameplay* ui = nullptr;
  game::UISettings* settings = nullptr;
  game::LevelMultipliers* table = nullptr;
};

// The first case pays 70 × 1.15 = 80.5, shown as x80 without its fraction. Doubling works on the
// exact amount, so the label becomes x161 and not x160. In the second, 70 × 20 = 1400 is shortened
// to x1.4K, while the doubled label is written in full.
TEST_F(RunScreensTest, AWinPaysSeventyCoinsTimesTheRowOfTheStageWonAndAnAdvertDoublesThem) {
  struct Case {
    float multiplier;
    float paid;
    const char* label;
    const char* doubledLabel;
  };
  for (const Case& c : {Case{1.15f, 80.5f, "x80", "x161"}, Case{20, 1400, "x1.4K", "x2800"}}) {
    SCOPED_TRACE(c.label);
    Build(1);
    // The rows on either side get other values, so a reward taken from the wrong one shows: row 0
    // would pay 210 and row 2 would pay 490.
    SetCoinsMultiplier(0, 3);
    SetCoinsMultiplier(1, c.multiplier);
    SetCoinsMultiplier(2, 7);
    const float before = CurrencyManager::CurrentCoins();
    Win();
    // The saved level has already moved on when the panel pays, so the reward has to come from the
    // row before the current level.
    EXPECT_EQ(game::StagesProgression::CurrentStageLevel(), 2) << "the level rose before the panel";
    game::UIWin& win = *ui->panelWin;
    EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins() - before, c.paid) << "paid at once, before any choice";
    EXPECT_EQ(win.txtCoinsReward->text, c.label);

    win.btnDoubleCoins->Press();
    WatchAdvert();
    EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins() - before, 2 * c.paid);
    EXPECT_EQ(win.txtCoinsReward->text, c.doubledLabel);
    EXPECT_FALSE(win.btnDoubleCoins->gameObject().activeSelf());

    // Neither a second doubling nor leaving pays again.
    win.DoubleCoins();
    WatchAdvert();
    win.btnNextLevel->Press();
    win.btnNextLevel->Press();
    Step(5);
    EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins() - before, 2 * c.paid);
  }
}

TEST_F(RunScreensTest, ADoublingWithoutAnAdvertLeavesThePanelAsItWas) {
  Build(1);
  SetCoinsMultiplier(1, 1);
  Win();
  const float after = CurrencyManager::CurrentCoins();
  // Set after the win, so the doubling is the request that finds no advert.
  adverts->SetFailure(services::AdvertFailure::NoFill);
  ui->panelWin->btnDoubleCoins->Press();
  WatchAdvert();
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins(), after);
  EXPECT_TRUE(ui->panelWin->btnDoubleCoins->gameObject().activeSelf());
  // With a multiplier of 1 the label shows the plain win reward.
  EXPECT_EQ(ui->panelWin->txtCoinsReward->text, "x70");
}

// Row 0 gives 35 × 3 = 105. Row 1 gives 35 × 1.15 = 40.25, shown as x40, and twice that is 80.5,
// shown as x80. A loss does not move the level, so the current row is the right one here.
TEST_F(RunScreensTest, ALossPaysThirtyFiveCoinsTimesTheRowOfTheStagePlayed) {
  struct Case {
    int level;
    float paid;
    const char* label;
    const char* doubledLabel;
  };
  for (const Case& c : {Case{0, 105, "x105", "x210"}, Case{1, 40.25f, "x40", "x80"}}) {
    SCOPED_TRACE(c.level);
    Build(c.level);
    SetCoinsMultiplier(0, 3);
    SetCoinsMultiplier(1, 1.15f);
    const float before = CurrencyManager::CurrentCoins();
    DieAndWaitForRevive();
    // Turning the offer down leads straight to the lose panel, without waiting for the countdown.
    revive()->btnCancel->Press();
    Step(2);
    ASSERT_TRUE(Shown(ui->panelLose));
    game::UILose& lose = *ui->panelLose;
    EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins() - before, c.paid);
    EXPECT_EQ(lose.txtCoinsReward->text, c.label);
    EXPECT_EQ(game::StagesProgression::CurrentStageLevel(), c.level) << "a loss keeps the level";
    lose.btnDoubleCoins->Press();
    WatchAdvert();
    EXPECT_EQ(lose.txtCoinsReward->text, c.doubledLabel);
    lose.btnRetryLevel->Press();
    lose.btnRetryLevel->Press();
    Step(5);
    EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins() - before, 2 * c.paid);
  }
}

// Plays one run for each way out of the offer. OnDied stands for the lost run and not for the fall
// itself: it is not raised while the offer is open, and not at all when the player revives.
TEST_F(RunScreensTest, TheReviveOfferEndsByTheClockByAnAdvertOrByGemsWithinTheLimit) {
  enum class Way { Wait, Advert, Gems };
  for (Way way : {Way::Wait, Way::Advert, Way::Gems}) {
    SCOPED_TRACE(static_cast<int>(way));
    Build(3);
    const int cost = game::Settings::Instance()->ReviveGemsCost();
    // Exactly the price, so the gem way tests the boundary and the advert way can show that no
    // gems were taken.
    CurrencyManager::SetCurrentGems(static_cast<float>(cost));
    int lost = 0, revived = 0;
    auto onLost = game::PlayerHealth::OnDied().Subscribe([&] { ++lost; });
    auto onRevived = GameManager::OnPlayerRevived().Subscribe([&] { ++revived; });
    DieAndWaitForRevive();
    EXPECT_TRUE(revive()->btnReviveGem->gameObject().activeSelf()) << "gems revive from the fourth stage on";
    EXPECT_EQ(revive()->txtReviveCost->text, "<sprite index=0> " + std::to_string(cost));
    switch (way) {
      case Way::Wait:
        // Five steps past the countdown, as a margin for the step on which it runs out.
        Step(static_cast<int>(revive()->timeToDecide * 60) + 5);
        EXPECT_EQ(lost, 1) << "the run is lost once";
        EXPECT_FALSE(Shown(revive()));
        EXPECT_TRUE(Shown(ui->panelLose));
        // Goes on to the next way in the outer loop, past the checks below that apply to a revived
        // player.
        continue;
      case Way::Advert:
        revive()->btnReviveRV->Press();
        WatchAdvert();
        EXPECT_FLOAT_EQ(CurrencyManager::CurrentGems(), static_cast<float>(cost));
        break;
      case Way::Gems:
        revive()->btnReviveGem->Press();
        EXPECT_FLOAT_EQ(CurrencyManager::CurrentGems(), 0) << "exactly the price leaves nothing";
        break;
    }
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(Shown(revive()));
    ASSERT_TRUE(StepUntil([&] { return RunGoesOn(); }, 60 * 10)) << "the gunner is back and the run goes on";

    // The one revive of the stage is spent: the next death is the loss.
    Die();
    // Four seconds are enough for the offer to have come up if the limit still allowed one, and
    // for the lose panel to appear.
    Step(60 * 4);
    EXPECT_FALSE(Shown(revive()));
    EXPECT_TRUE(Shown(ui->panelLose));
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(revived, 1);
  }
}

TEST_F(RunScreensTest, WithNoAdvertReadyTheRevivePanelStaysOpenWithItsGemOption) {
  Build(3);
  CurrencyManager::SetCurrentGems(1000);
  int lost = 0;
  auto onLost = game::PlayerHealth::OnDied().Subscribe([&] { ++lost; });
  DieAndWaitForRevive();
  // Set once the offer is open, so the press on the advert button is what meets the failure.
  adverts->SetFailure(services::AdvertFailure::NoFill);
  revive()->btnReviveRV->Press();
  // Read after the failed press, so the drop half a second later shows that the countdown was not
  // stopped by it.
  const float left = revive()->currentTime;
  Step(30);
  EXPECT_TRUE(Shown(revive()));
  EXPECT_LT(revive()->currentTime, left) << "the countdown runs on";
  EXPECT_EQ(lost, 0);
  ASSERT_TRUE(revive()->btnReviveGem->gameObject().activeSelf());
  revive()->btnReviveGem->Press();
  EXPECT_FALSE(Shown(revive()));
  EXPECT_EQ(lost, 0);
}

TEST_F(RunScreensTest, TheRevivePanelStartsAfreshAtEveryShowing) {
  Build(2);
  // Two revives are allowed, or the second death would lose the run and never reopen the panel.
  game::Settings::Instance()->reviveMaxPerLevel = 2;
  DieAndWaitForRevive();
  EXPECT_FALSE(revive()->btnReviveGem->gameObject().activeSelf()) << "no gems revive before the fourth stage";
  // Uses up a second of the first countdown, so a panel that kept its old time would be caught at
  // the second showing.
  Step(60);
  revive()->btnReviveRV->Press();
  EXPECT_TRUE(revive()->reviveRequested);
  WatchAdvert();
  ASSERT_TRUE(StepUntil([&] { return RunGoesOn(); }, 60 * 10));

  DieAndWaitForRevive();
  EXPECT_FALSE(revive()->reviveRequested);
  // The tolerance covers about three steps, for the frames the panel has run since it opened.
  EXPECT_NEAR(revive()->currentTime, revive()->timeToDecide, 0.05f);
  Step(30);
  EXPECT_LT(revive()->currentTime, revive()->timeToDecide) << "the new countdown runs";
}

// The saved level counts from zero and the display from one, so level 4 reads Stage 5.
TEST_F(RunScreensTest, TheDisplayShowsTheStageAndThePauseStopsTheRunUntilResumed) {
  Build(4);
  EXPECT_EQ(ui->txtLevel->text, "Stage 5");
  ASSERT_TRUE(ui->btnPause->gameObject().activeInHierarchy()) << "shown once the snake is in";
  EXPECT_FALSE(settings->btnOpen->activeSelf()) << "the pause button stands for the settings gear";

  // Puts up the health offer, whose countdown must stop with the run; its text is read after a
  // second so that it is already running.
  ui->OnReviveOffer(10);
  Step(60);
  const float offerLeft = std::stof(ui->txtCountDown->text);
  game::SnakeController* snake = StageManager::Instance()->Snake();
  const float at = snake->Motor()->Distance();
  ui->btnPause->Press();
  EXPECT_TRUE(GameManager::IsPaused());
  EXPECT_TRUE(settings->settingsPanel->activeSelf());
  // Two seconds of steps while paused: the world goes on stepping, but neither the snake nor the
  // countdown may move.
  Step(120);
  EXPECT_FLOAT_EQ(snake->Motor()->Distance(), at);
  EXPECT_FLOAT_EQ(std::stof(ui->txtCountDown->text), offerLeft) << "the offer's countdown waits too";
  ui->PauseGame();  // a second press changes nothing
  ui->ResumeGame();
  EXPECT_FALSE(GameManager::IsPaused());
  EXPECT_FALSE(settings->settingsPanel->activeSelf());
  Step(30);
  EXPECT_GT(snake->Motor()->Distance(), at);

  // A resume gives back what the pause found: a run held by something else stays held.
  GameManager::SetIsPaused(true);
  // The pause remembers that the run was already held, so the matching return leaves it held
  // instead of starting it.
  gm->PauseGame();
  gm->ReturnGame();
  EXPECT_TRUE(GameManager::IsPaused());
  GameManager::SetIsPaused(false);

  // From the stage's end on there is no pause.
  Win();
  EXPECT_FALSE(ui->btnPause->gameObject().activeInHierarchy());
  ui->PauseGame();
  EXPECT_FALSE(settings->settingsPanel->activeSelf());
}

TEST_F(RunScreensTest, LeavingFromThePauseScreenEndsTheRunWithoutAReward) {
  Build(1);
  const float before = CurrencyManager::CurrentCoins();
  ui->btnPause->Press();
  // Leaving this way passes no lose panel, and so the loss reward is not paid either.
  settings->btnExit->Press();
  Step(5);
  EXPECT_FALSE(Shown(ui->panelLose));
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins(), before);
}

TEST_F(RunScreensTest, TheHealthOfferCountsDownAndAnOfferOfNoTimeShowsNothing) {
  Build(0);
  // An offer of zero seconds would make the slider's share of time left 0 divided by 0, which is
  // not a number; the check on the fill guards against that.
  ui->OnReviveOffer(0);
  Step();
  EXPECT_FALSE(ui->btnRecoverHealth->gameObject().activeSelf());
  EXPECT_FALSE(std::isnan(ui->sliderCountDown->fillAmount));

  ui->OnReviveOffer(2);
  Step();
  EXPECT_TRUE(ui->btnRecoverHealth->gameObject().activeSelf());
  EXPECT_EQ(ui->txtCountDown->text, "2");
  EXPECT_NEAR(ui->sliderCountDown->fillAmount, 1, 0.02f);
  // Of two seconds, one is gone after these 60 steps, so half the slider is left. The 62 that
  // follow bring the total to 123 steps, past the 120 of the offer.
  Step(60);
  EXPECT_NEAR(ui->sliderCountDown->fillAmount, 0.5f, 0.05f);
  Step(62);
  EXPECT_FALSE(ui->btnRecoverHealth->gameObject().activeSelf());

  // Watched, the advert heals and the run resumes; the offer is gone.
  game::PlayerHealth* health = world->FindObjectOfType<game::PlayerHealth>();
  // Takes away half the maximum health, so the advert has something to heal.
  health->TakeDamage(-health->MaxHealth() * 0.5f, false, false);
  const float hurt = health->CurrentHealth();
  ui->OnReviveOffer(10);
  Step();
  ui->btnRecoverHealth->Press();
  EXPECT_TRUE(GameManager::IsPaused());
  WatchAdvert();
  EXPECT_GT(health->CurrentHealth(), hurt);
  EXPECT_FALSE(GameManager::IsPaused());
  EXPECT_FALSE(ui->btnRecoverHealth->gameObject().activeSelf());
}

TEST_F(RunScreensTest, TheStartingPerkAdvertLeavesTheLevelUpItPaidForHoldingTheRun) {
  // The loop ends on the third stage, and the rest of the test plays on in that run.
  for (int level : {1, 2}) {
    Build(level);
    EXPECT_EQ(ui->btnAdPerk->gameObject().activeSelf(), level == 2) << "from the third stage on";
  }
  ui->btnAdPerk->Press();
  WatchAdvert();
  game::UIPerkSelection* perks = game::UIPerkSelection::Instance();
  // The level-up comes from the advert, not from experience, which Build has put out of reach.
  ASSERT_TRUE(StepUntil([&] { return perks->IsOpen() && perks->CardsInteractable(); }, 60 * 5));
  EXPECT_TRUE(GameManager::IsEvolving());
  // Two things hold the run in turn, the advert and then the level-up; the end of the first must
  // not release the second.
  EXPECT_TRUE(GameManager::IsPaused()) << "the advert's close does not wake the level-up";
  EXPECT_FALSE(ui->btnAdPerk->gameObject().activeSelf());
  EXPECT_TRUE(ui->PerkRVConsumed());
  // Picks by index without a press; the run may go on only after the panel has closed.
  ASSERT_TRUE(perks->Pick(0));
  ASSERT_TRUE(StepUntil([&] { return !perks->IsOpen(); }, 60 * 3));
  EXPECT_FALSE(GameManager::IsPaused());
}

TEST_F(RunScreensTest, TheDotsLightOnePerSubstageStarted) {
  Build(0);
  auto* dots = world->FindObjectOfType<game::UIStageIndicator>();
  ASSERT_NE(dots, nullptr);
  EXPECT_EQ(dots->curIndicator.Get(), nullptr) << "a stage of one substage shows no dots";

  Build(2);
  // Looked up again, because Build has replaced the world that held the first one.
  dots = world->FindObjectOfType<game::UIStageIndicator>();
  ASSERT_EQ(dots->curIndicator.Get(), dots->visualIndicators[0].Get());
  // Counts the active points at the time of each call, so the same check serves before and after
  // the second substage starts.
  auto lit = [&] {
    int n = 0;
    for (engine::GameObject* p : dots->indicatorsPoints()) n += p->activeSelf() ? 1 : 0;
    return n;
  };
  ASSERT_EQ(dots->indicatorsPoints().size(), 2u);
  EXPECT_EQ(lit(), 1);
  // Clears the first substage by killing its snake, from a copy of the list; the next one then
  // needs some seconds to start, hence the wait below.
  for (game::Segment* s : std::vector<game::Segment*>(StageManager::Instance()->Snake()->Segments()))
    if (!s->IsEdge()) s->ModifyHealth(-1e9f, game::TypeFeedback::Damage);
  ASSERT_TRUE(StepUntil([&] { return lit() == 2; }, 60 * 15)) << "the second substage lights its dot";
  EXPECT_TRUE(dots->indicatorsPoints()[0]->activeSelf()) << "started substages stay lit";
}

}  // namespace

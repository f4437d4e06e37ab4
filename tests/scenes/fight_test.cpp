// A stage fought headless with the new player's pistol: the shots reach the crawling snake through
// the real scene, segments lose hit points and die, and their orbs fly to the gunner.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/player/weapons/projectiles/ProjectileBase.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/screens/perks/UIPerkSelection.hpp"
#include "game/screens/run/UIGameplay.hpp"
#include "game/screens/run/UILose.hpp"
#include "game/screens/run/UIRevive.hpp"
#include "game/screens/run/UIWin.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/XPSpawner.hpp"
#include "tests/stage/StageFixture.hpp"

namespace {

using game::GameManager;
using game::Segment;
using game::StageManager;

class FightTest : public stage_tests::StageFixture {};

TEST_F(FightTest, ThePistolFightsTheFirstSubstage) {
  game::ProgressService::LoadAllProgress();
  SetSavedLevel(0);
  game::GameplayStage::Build(*world);
  GameManager::Instance()->levelsInGame = {1000000};  // no level-up pause in this run
  StageManager& stages = *StageManager::Instance();
  // The limit counts frames: 60 * 30 gives the entrance at most 1800.
  ASSERT_TRUE(StepUntil([&] { return stages.SnakeEntranceDone(); }, 60 * 30));
  game::SnakeController* snake = stages.Snake();
  ASSERT_NE(snake, nullptr);
  auto* weapons = world->Find("Gunner")->GetComponent<game::PlayerWeapons>();
  ASSERT_NE(weapons->GetWeapon<game::PistolWeapon>(), nullptr);

  // A copy taken before the fight, so segments that leave the snake are still tallied. The
  // pointers are read after a segment's death, which relies on dead segments staying allocated
  // while the stage stands.
  const std::vector<Segment*> parts = snake->Segments();
  // A set, because a hurt segment is seen again on every later frame: ten hits on one segment
  // still count as one.
  std::set<Segment*> hurt;
  int dead = 0, orbsFlying = 0;
  bool arrived = false;
  const float xpBefore = GameManager::Instance()->CurrentXP();
  // The result is ignored on purpose: after a timeout or an early end, the expectations below tell
  // which part of the fight fell short.
  StepUntil(
      [&] {
        if (!GameManager::IsStarted() && GameManager::IsPaused()) return true;  // the snake reached the gunner
        // Recounted from zero each frame, whereas hurt keeps growing across frames.
        dead = 0;
        for (Segment* s : parts) {
          if (s->IsEdge()) continue;
          if (s->CurrentHP() < s->TotalHp()) hurt.insert(s);
          if (s->IsDead()) ++dead;
        }
        int flying = 0;
        for (game::XPOrb* orb : world->FindObjectsOfType<game::XPOrb>()) (void)orb, ++flying;
        // Keeps the peak, since the orbs may already be collected on the frame that ends the wait.
        orbsFlying = std::max(orbsFlying, flying);
        arrived = GameManager::Instance()->CurrentXP() > xpBefore;
        return dead >= 2 && arrived;
      },
      60 * 90);
  EXPECT_GE(hurt.size(), 2u) << "the shots reach the snake";
  EXPECT_GE(dead, 2) << "segments break";
  EXPECT_GT(orbsFlying, 0) << "dead segments drop orbs";
  EXPECT_TRUE(arrived) << "the orbs reach the gunner and count as experience";
}

// A new stage destroys the old one's segments while shots are flying at them and the view of
// visible segments is a fresh lookup: nothing may keep handing out the gone segments.
TEST_F(FightTest, SwappingTheStageWhileShotsAreInFlightHandsOutNoGoneSegment) {
  game::ProgressService::LoadAllProgress();
  SetSavedLevel(0);
  game::GameplayStage::Build(*world);
  GameManager::Instance()->levelsInGame = {1000000};
  StageManager& stages = *StageManager::Instance();
  ASSERT_TRUE(StepUntil([&] { return stages.SnakeEntranceDone(); }, 60 * 30));
  // Projectiles that exist without being in flight are not counted.
  auto shotsInFlight = [&] {
    int n = 0;
    for (game::ProjectileBase* p : world->FindObjectsOfType<game::ProjectileBase>()) n += p->InFlight() ? 1 : 0;
    return n;
  };
  // Both must hold on the same frame: the swap needs shots in the air, and an empty list would
  // leave no segments to follow.
  ASSERT_TRUE(
      StepUntil([&] { return shotsInFlight() > 0 && !game::SnakeController::GetVisibleSegments().empty(); }, 60 * 10));
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  std::vector<engine::Ref<Segment>> before;
  for (Segment* s : game::SnakeController::GetVisibleSegments()) before.emplace_back(s);

  stages.CreateStage(0);
  Step();  // the old stage goes at the end of this frame
  for (const auto& s : before) EXPECT_FALSE(s) << "the old stage's segments are gone";
  // Still inside the lookup's interval: the answer holds no gone segment.
  for (Segment* s : game::SnakeController::GetVisibleSegments()) EXPECT_TRUE(engine::Ref<Segment>(s));
  EXPECT_GT(shotsInFlight(), 0) << "the shots fly on into the swap";

  // The fight goes on against the new stage's snake.
  ASSERT_TRUE(StepUntil([&] { return stages.SnakeEntranceDone(); }, 60 * 30));
  // Another 180 frames of fighting, after which a visible segment must belong to the new snake and
  // not the one it replaced.
  Step(60 * 3);
  ASSERT_NE(stages.Snake(), nullptr);
  for (Segment* s : game::SnakeController::GetVisibleSegments()) EXPECT_EQ(s->GetSnakeController(), stages.Snake());
}

TEST_F(FightTest, TheRunTakesItsLevelsFromThePerksTableAndRecordsChosenPerks) {
  game::ProgressService::LoadAllProgress();
  game::GameplayStage::Build(*world);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // No frame is stepped and the levels are not overridden as in the other tests, so this sees what
  // Build itself put there.
  EXPECT_EQ(gm->levelsInGame, game::PerksService::LevelsInGame());
  EXPECT_FALSE(gm->levelsInGame.empty());
  // A bare perk with a name is enough, because the run records names and not pointers.
  game::Perk perk;
  perk.SetName("Pistol_Damage_1");
  game::PerksService::SelectPerk(&perk);
  EXPECT_EQ(gm->PerksSelected(), std::vector<std::string>{"Pistol_Damage_1"});
}

TEST_F(FightTest, ALevelUpOffersPerksAndThePickResumesTheRun) {
  game::ProgressService::LoadAllProgress();
  SetSavedLevel(0);
  game::GameplayStage::Build(*world);
  GameManager* gm = GameManager::Instance();
  // The 5 points added below pass the first threshold of 1 and stay far under the second, so a
  // single level-up follows.
  gm->levelsInGame = {1, 1000000};
  StageManager& stages = *StageManager::Instance();
  ASSERT_TRUE(StepUntil([&] { return stages.SnakeEntranceDone(); }, 60 * 30));
  game::UIPerkSelection* panel = game::UIPerkSelection::Instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsOpen());
  gm->AddXP(5);
  // An open panel is not enough; the wait also asks for cards that take input, so the picks below
  // meet a panel that is ready.
  ASSERT_TRUE(StepUntil([&] { return panel->IsOpen() && panel->CardsInteractable(); }, 60 * 5))
      << "the level-up opens the choice";
  EXPECT_TRUE(GameManager::IsPaused());
  ASSERT_FALSE(panel->Offer().empty());
  EXPECT_LE(panel->Offer().size(), 3u);
  for (game::Perk* p : panel->Offer()) EXPECT_TRUE(game::PerksService::EvaluatePerk(p)) << p->ToString();
  // Copied before the pick, so the final check doesn't depend on the offer outliving it.
  const std::string chosen = panel->Offer()[0]->ToString();
  // Index 7 lies outside an offer of at most three. It must be refused without using up the pick,
  // as Pick(0) has to succeed next.
  EXPECT_FALSE(panel->Pick(7));
  EXPECT_TRUE(panel->Pick(0));
  EXPECT_FALSE(panel->Pick(1)) << "one pick per offer";
  ASSERT_TRUE(StepUntil([&] { return !panel->IsOpen(); }, 60 * 3)) << "the panel closes after its animation";
  EXPECT_FALSE(GameManager::IsPaused());
  EXPECT_FALSE(GameManager::IsEvolving());
  EXPECT_EQ(gm->PerksSelected(), std::vector<std::string>{chosen});
  EXPECT_EQ(gm->CurrentLevelInGame(), 1);
}

TEST_F(FightTest, AWonRunEndsOnTheWinPanelAndALostOneOnTheReviveThenTheLosePanel) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won);
    world = std::make_unique<engine::World>();
    game::ProgressService::LoadAllProgress();
    SetSavedLevel(0);
    // These flags are static and outlive the world. The won pass ends with game over set, which
    // would otherwise carry into the lost pass.
    GameManager::SetIsPaused(false);
    GameManager::SetIsGameOver(false);
    game::GameplayStage::Build(*world);
    GameManager::Instance()->levelsInGame = {1000000};
    StageManager& stages = *StageManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return stages.SnakeEntranceDone(); }, 60 * 30));
    game::UIGameplay* ui = game::UIGameplay::Instance();
    ASSERT_NE(ui, nullptr);
    int lost = 0;
    // The handle is kept in a local for the whole pass; declared after lost, it is destroyed
    // before the counter its callback refers to.
    auto sub = game::PlayerHealth::OnDied().Subscribe([&] { ++lost; });
    // Generic because the panels have different types. An unset panel, or one under an inactive
    // parent, counts as not shown.
    auto shown = [](const auto& panel) { return panel.Get() && panel->gameObject().activeInHierarchy(); };
    if (won) {
      // Iterates over a copy, so a kill that alters the snake's own list can't disturb the loop.
      // Edge segments are left alive: the win must come without them.
      const std::vector<Segment*> parts = stages.Snake()->Segments();
      for (Segment* s : parts)
        if (!s->IsEdge()) s->ModifyHealth(-1e9f, game::TypeFeedback::Damage);
      ASSERT_TRUE(StepUntil([&] { return shown(ui->panelWin); }, 60 * 10));
    } else {
      // Damage is passed as a negative amount, like the health change above.
      world->FindObjectOfType<game::PlayerHealth>()->TakeDamage(-1e9f, false, false);
      ASSERT_TRUE(StepUntil([&] { return shown(ui->panelRevive); }, 60 * 10)) << "a revive remains";
      EXPECT_EQ(lost, 0) << "the revive offer comes before the loss";
      // Refusing the revive is what turns the death into a loss: lost is 0 before this press and 1
      // after it.
      ui->panelRevive->btnCancel->Press();
      Step();
      EXPECT_TRUE(shown(ui->panelLose));
      EXPECT_FALSE(shown(ui->panelRevive));
    }
    EXPECT_EQ(lost, won ? 0 : 1) << "only a death loses the run";
    // A win sets game over, while a refused revive leaves it clear.
    EXPECT_EQ(GameManager::IsGameOver(), won);
    EXPECT_FALSE(won ? shown(ui->panelLose) : shown(ui->panelWin));
  }
}

}  // namespace

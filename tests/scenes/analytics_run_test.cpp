// A seeded run of the first stage through the real "Gameplay" scene, read back from the
// analytics log: one won, one lost.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/DataDirectory.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/screens/perks/UIPerkSelection.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "services/Services.hpp"
#include "services/analytics/JsonLinesAnalytics.hpp"
#include "tests/stage/StageFixture.hpp"

namespace {

using game::GameManager;
using game::StageManager;

class AnalyticsRunTest : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    engine::DataDirectory::SetOverride(dir);
    services::Services::Reset();
  }
  void TearDown() override {
    StageFixture::TearDown();
    services::Services::Reset();
    engine::DataDirectory::SetOverride({});
  }

  // A fresh world (a new run) on the first stage.
  void StartStageOne() {
    world.reset();
    world = std::make_unique<engine::World>();
    game::ProgressService::LoadAllProgress();  // what the earlier run saved
    SetSavedLevel(0);
    game::GameScenes::Register(*world);
    ASSERT_TRUE(world->scenes().LoadSceneNow(world->scenes().BuildIndexOf(game::GameScenes::kGameplay)));
    ASSERT_TRUE(
        StepUntil([] { return StageManager::Instance() && StageManager::Instance()->SnakeEntranceDone(); }, 60 * 30));
    levelUps_ = 0;
  }
  GameManager& gm() { return *GameManager::Instance(); }

  // Kills the snake's first live body segment as a shot would, lets its orbs reach the gunner and
  // takes the first perk of every offer that follows, noting what the log must then hold.
  bool KillNextSegment() {
    game::SnakeController* snake = StageManager::Instance()->Snake();
    if (!snake || snake->IsDead()) return false;
    for (game::Segment* part : snake->Segments()) {
      if (part->IsEdge() || part->IsDead()) continue;
      expected.push_back("kill_segment " + std::to_string(part->MyID() + 1));
      part->ModifyHealth(-1e9f, game::TypeFeedback::Damage);
      break;
    }
    for (int frame = 0; frame < 60 * 3; ++frame) StepAndPick();
    return true;
  }
  // One frame; an offer open and ready is answered with its first card.
  void StepAndPick() {
    world->Step();
    game::UIPerkSelection* panel = game::UIPerkSelection::Instance();
    if (!panel || !panel->IsOpen() || panel->Offer().empty() || !panel->CardsInteractable()) return;
    const std::string first = panel->Offer().front()->ToString();
    const int levelUps = gm().LevelUpCount();
    if (!panel->Pick(0)) return;  // the offer was picked from already
    if (levelUps > levelUps_) {
      levelUps_ = levelUps;
      expected.push_back("leveled_up " + std::to_string(levelUps_));
    }
    expected.push_back("perk_chosen " + first);
  }
  // Plays on until no level-up is under way, so the run moves again.
  bool SettleLevelUps() {
    for (int frame = 0; frame < 60 * 10; ++frame) {
      if (!GameManager::IsEvolving() && !GameManager::IsPaused()) return true;
      StepAndPick();
    }
    return false;
  }

  // The log's level start, kills, level-ups, chosen perks and level end, in order.
  std::vector<std::string> Road() const {
    std::vector<std::string> out;
    std::ifstream in(dir / services::JsonLinesAnalytics::kFileName);
    for (std::string text; std::getline(in, text);) {
      const auto line = nlohmann::json::parse(text);
      const std::string event = line["event"];
      if (event == "level_start" || event == "level_complete" || event == "level_fail") out.push_back(event);
      if (event != "level_action") continue;
      const std::string action = line["params"]["action"];
      if (action == "kill_segment" || action == "leveled_up" || action == "perk_chosen")
        out.push_back(action + " " + std::string(line["params"]["value"]));
    }
    return out;
  }
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / services::JsonLinesAnalytics::kFileName);
    for (std::string text; std::getline(in, text);) {
      auto line = nlohmann::json::parse(text);
      if (line["event"] == name) out.push_back(std::move(line));
    }
    return out;
  }

  std::vector<std::string> expected;

 private:
  int levelUps_ = 0;
};

TEST_F(AnalyticsRunTest, AWonAndALostFirstStageLeaveTheirRoadInTheLogInOrder) {
  // Won: every segment shot down.
  StartStageOne();
  int bodySegments = 0;
  for (const game::Segment* part : StageManager::Instance()->Snake()->Segments()) bodySegments += !part->IsEdge();
  ASSERT_GT(bodySegments, 2);
  expected.push_back("level_start");
  while (KillNextSegment()) {
  }
  ASSERT_TRUE(StepUntil([] { return GameManager::IsGameOver(); }, 60 * 5));
  expected.push_back("level_complete");
  EXPECT_EQ(game::StagesProgression::CurrentStageLevel(), 1);
  int kills = 0, levelUps = 0, perks = 0;
  for (const std::string& step : expected) {
    kills += step.rfind("kill_segment", 0) == 0;
    levelUps += step.rfind("leveled_up", 0) == 0;
    perks += step.rfind("perk_chosen", 0) == 0;
  }
  EXPECT_EQ(kills, bodySegments);
  EXPECT_GE(levelUps, 2);
  EXPECT_GE(perks, levelUps);
  EXPECT_EQ(Road(), expected);
  ASSERT_EQ(Events("mission_completed").size(), 1u);
  EXPECT_EQ(Events("mission_completed")[0]["params"]["mission_name"], "main_1");
  ASSERT_EQ(Events("level_complete_0").size(), 2u) << "the milestone still names the level just won, as a "
                                                      "parameterised event and to the attribution service";

  // Lost: two segments shot down, then the snake reaches the gunner.
  StartStageOne();
  expected.push_back("level_start");
  KillNextSegment();
  KillNextSegment();
  ASSERT_TRUE(SettleLevelUps());
  int lost = 0;
  auto loss = game::PlayerHealth::OnDied().Subscribe([&] { ++lost; });
  // The crawl to the gunner, shortened: the head is put just short of the path's end.
  game::SnakeController* snake = StageManager::Instance()->Snake();
  ASSERT_NE(snake, nullptr);
  snake->Motor()->SetDistance(StageManager::Instance()->stage()->CurrentSubstage()->Path()->Path()->pathLength() -
                              0.05f);
  ASSERT_TRUE(StepUntil([&] { return lost > 0; }, 60 * 10));
  expected.push_back("level_fail");
  EXPECT_EQ(Road(), expected);
  const auto failed = Events("mission_failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["params"]["extra"]["fail_reason"]["fail_reason"], "snake");
  EXPECT_EQ(failed[0]["params"]["mission_attempt"], 1);
  EXPECT_EQ(Events("snake_reached_player").size(), 0u) << "a level action, not an event of its own";
  int reached = 0;
  for (const auto& action : Events("level_action")) reached += action["params"]["action"] == "snake_reached_player";
  EXPECT_EQ(reached, 1);
}

}  // namespace

// The test scene's driver and the two editing tools.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/data/Resources.hpp"
#include "engine/debug/OptionsRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/debug/Lab.hpp"
#include "game/debug/LabInspector.hpp"
#include "game/debug/MapEditor.hpp"
#include "game/debug/SnakeTestCreator.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/snake/SnakeAnimations.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeMotor.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "tests/debug/DebugFixture.hpp"

namespace {

using game::Lab;

// The tools are mostly added to a bare object and called directly. The last test reaches them
// through the panel instead, in the scene that carries them.
class ToolsTest : public debug_tests::DebugFixture {
 protected:
  std::vector<game::EnemyBehaviour*> Bats() { return world->FindObjectsOfType<game::EnemyBehaviour>(); }
};

TEST_F(ToolsTest, TheLabSendsThreeOrFourBatsAfterThreeSecondsAndAgainEveryFive) {
  // The sizes are gathered over twelve seeds, because one group alone cannot show that both sizes
  // occur.
  std::set<std::size_t> groupSizes;
  for (int seed = 0; seed < 12; ++seed) {
    // Each seed gets a new world, so bats and timers of the round before cannot be counted.
    // Seeding the generator makes a failing round repeatable.
    world = std::make_unique<engine::World>();
    engine::Random::InitState(seed);
    auto* lab = world->CreateGameObject("Lab")->AddComponent<Lab>();
    lab->SpawnEnemy();
    // At 60 steps a second this is 174 steps, or 2.9 seconds. The 12 steps after the check bring
    // it to 186, or 3.1 seconds, so the first group has to appear in between.
    Step(static_cast<int>(2.9f * 60));
    ASSERT_TRUE(Bats().empty()) << "nothing before three seconds";
    Step(12);
    const std::vector<game::EnemyBehaviour*> first = Bats();
    ASSERT_TRUE(first.size() == 3 || first.size() == 4) << first.size();
    groupSizes.insert(first.size());
    for (game::EnemyBehaviour* bat : first) {
      const engine::Vector3 p = bat->transform().position();
      EXPECT_FLOAT_EQ(p.y, 1.1f);
      // Both ground coordinates must be whole numbers from -10 to 9, which is the range of an
      // integer draw that leaves out its upper end of 10.
      for (float c : {p.x, p.z}) {
        EXPECT_EQ(c, std::round(c));
        EXPECT_GE(c, -10);
        EXPECT_LE(c, 9);
      }
    }
    // One seed is enough for the repeat. 288 more steps reach 474, or 7.9 seconds, and another 24
    // reach 498, or 8.3 seconds, with the second group due at 8. It may hold three or four bats,
    // so the check asks for at least three more.
    if (seed == 0) {
      Step(static_cast<int>(4.8f * 60));
      EXPECT_EQ(Bats().size(), first.size()) << "the next group waits five seconds";
      Step(24);
      EXPECT_GE(Bats().size(), first.size() + 3);
    }
  }
  EXPECT_EQ(groupSizes, (std::set<std::size_t>{3, 4})) << "both sizes come up";
}

TEST_F(ToolsTest, TheLabsKeysReloadTheSceneAndForceALevelUp) {
  game::GameScenes::Register(*world);
  world->scenes().LoadSceneNow(world->scenes().BuildIndexOf(game::GameScenes::kLab));
  Step();
  ASSERT_EQ(ActiveScene(), "Lab");
  ASSERT_TRUE(StepUntil([&] { return game::StageManager::Instance()->SnakeEntranceDone(); }, 60 * 30));
  ASSERT_NE(world->FindObjectOfType<Lab>(), nullptr);
  // The threshold is put out of reach once the entrance is done, so the key press is what raises
  // the level.
  game::GameManager::Instance()->levelsInGame = {1000000};
  const int level = game::GameManager::Instance()->CurrentLevelInGame();
  auto& input = world->Service<engine::InputSystem>();
  // The key is held for one frame and then released, so that it counts as a single press.
  input.FeedKeyDown(engine::KeyCode::L);
  Step();
  input.FeedKeyUp(engine::KeyCode::L);
  EXPECT_EQ(game::GameManager::Instance()->CurrentLevelInGame(), level + 1);

  // The reference turns false when its object is destroyed. Waiting for that and for a new Lab
  // together avoids stopping while the old one is still there or before its successor exists.
  const engine::Ref<Lab> before(world->FindObjectOfType<Lab>());
  input.FeedKeyDown(engine::KeyCode::Space);
  ASSERT_TRUE(StepUntil([&] { return !before && world->FindObjectOfType<Lab>(); }, 60 * 5));
  EXPECT_EQ(ActiveScene(), "Lab") << "the active scene again";
}

TEST_F(ToolsTest, TheTestSnakeIsAGridOfNineWithEachSubsegmentsPlaceInItsMaterial) {
  auto* creator = world->CreateGameObject("Creator")->AddComponent<game::SnakeTestCreator>();
  creator->subsegmentMesh = engine::Mesh::Box();
  creator->subsegmentMaterial = std::make_shared<engine::Material>();
  creator->CreateSnake();
  ASSERT_EQ(creator->snakeSegments.size(), 81u);
  struct Row {
    int index;
    engine::Vector3 at;
  };
  // Segments fill rows of nine: x is the index modulo 9 and z is twice the index divided by 9.
  // Index 9 starts the second row at (0, 0, 2), and index 80 gives x = 8 and z = 2 * 8 = 16.
  for (const Row row : {Row{0, {0, 0, 0}}, Row{8, {8, 0, 0}}, Row{9, {0, 0, 2}}, Row{80, {8, 0, 16}}}) {
    engine::GameObject* segment = creator->snakeSegments[static_cast<std::size_t>(row.index)].Get();
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->name(), "Segment " + std::to_string(row.index));
    EXPECT_EQ(segment->transform().localPosition(), row.at) << row.index;
    ASSERT_EQ(segment->transform().childCount(), 8);
  }
  engine::GameObject* last = creator->snakeSegments[80].Get();
  // A set of pointers counts distinct materials, so a shared copy would leave fewer than eight.
  std::set<const engine::Material*> copies;
  for (int j = 0; j < 8; ++j) {
    engine::Transform* parent = last->transform().GetChild(j);
    EXPECT_EQ(parent->gameObject().name(), "Subsegment Parent " + std::to_string(j));
    EXPECT_FLOAT_EQ(parent->localPosition().z, 0.25f * static_cast<float>(j));
    EXPECT_NE(parent->gameObject().GetComponent<game::SnakeAnimations>(), nullptr);
    auto* renderer = parent->GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->castShadows);
    copies.insert(renderer->sharedMaterial().get());
    // The first component counts down along the segment, from 7 at j = 0 to 0 at j = 7, and the
    // second is the number of sub-segments.
    EXPECT_EQ(renderer->GetEffectiveVector(game::SnakeAnimations::kSegmentInfo),
              engine::Vector4(static_cast<float>(7 - j), 8, 0, 0));
  }
  EXPECT_EQ(copies.size(), 8u) << "each sub-segment has its own copy";
  EXPECT_EQ(copies.count(creator->subsegmentMaterial.get()), 0u);

  creator->ClearSnake();
  EXPECT_EQ(creator->transform().childCount(), 0);

  // Ten sub-segments go past the eight used above. For child index 9 the countdown 7 - j would
  // give -2, and the expected value is 0 instead.
  creator->subsegmentCount = 10;
  creator->segmentCount = 1;
  creator->CreateSnake();
  // Index 0 has to be the newly built segment, so the list must start afresh after the clearing
  // and not grow behind the old entries.
  engine::Transform* ninth = creator->snakeSegments[0]->transform().GetChild(9)->GetChild(0);
  EXPECT_EQ(
      ninth->gameObject().GetComponent<engine::MeshRenderer>()->GetEffectiveVector(game::SnakeAnimations::kSegmentInfo),
      engine::Vector4(0, 0, 0, 0))
      << "past the eighth sub-segment the first part is 0";
}

TEST_F(ToolsTest, TheMapEditorBuildsASnakeOnThePathAndGoesInPlay) {
  StartRun();
  auto* editor = world->CreateGameObject("MapEditor")->AddComponent<game::MapEditor>();
  editor->CreateSnake();
  EXPECT_FALSE(editor->hasSnake()) << "no definition, no snake";

  editor->snakeSO = engine::AssetRef<game::SnakeSO>(engine::Resources::Load<game::SnakeSO>("Snake_01_1"));
  ASSERT_TRUE(editor->snakeSO);
  editor->snakeDistace = 12;
  editor->CreateSnake();
  ASSERT_TRUE(editor->hasSnake());
  EXPECT_FLOAT_EQ(editor->snake->Motor()->Distance(), 12);

  // The motor is moved while the editor's field still says 12. The rebuild has to take the motor's
  // 20 and write it back to the field, so the new snake does not jump to the stale distance.
  editor->snake->Motor()->SetDistance(20);
  // The reference follows the object itself, so it shows that the old snake is gone after
  // editor->snake already points to the new one.
  const engine::Ref<game::SnakeController> first(editor->snake.Get());
  editor->CreateSnake();
  EXPECT_FALSE(first) << "the old snake is replaced";
  EXPECT_FLOAT_EQ(editor->snakeDistace, 20);
  EXPECT_FLOAT_EQ(editor->snake->Motor()->Distance(), 20) << "where the old head was";

  editor->snakeDistace = 30;
  // With false, Validate carries the field to the existing snake, the opposite direction to the
  // rebuild above.
  editor->Validate(false);
  EXPECT_FLOAT_EQ(editor->snake->Motor()->Distance(), 30);

  const engine::Ref<game::SnakeController> built(editor->snake.Get());
  const engine::Ref<game::MapEditor> tool(editor);
  // With true, the tool removes itself and its snake, but the removal is completed by the frame.
  // That is why it is still there before the Step and gone after it.
  editor->Validate(true);
  EXPECT_TRUE(tool) << "gone at the end of the frame";
  Step();
  EXPECT_FALSE(tool);
  EXPECT_FALSE(built);
}

// The panel's inspector page is how the tools are reached in the test scene, and only there.
TEST_F(ToolsTest, TheLabScenesInspectorRunsTheEditingToolsFromThePanel) {
  game::GameScenes::Register(*world);
  world->scenes().LoadSceneNow(world->scenes().BuildIndexOf(game::GameScenes::kLab));
  Step();
  ASSERT_EQ(ActiveScene(), "Lab");
  auto& panel = world->Service<engine::OptionsRegistry>();
  std::vector<std::string> members;
  for (const engine::DebugOption* o : panel.Options())
    if (o->category == game::LabInspector::kCategory) members.push_back(o->member);
  // The comparison fixes both the set of rows and their order on the page, so a new tool button
  // has to be added here.
  EXPECT_EQ(members, (std::vector<std::string>{"Lab.SpawnEnemy", "MapEditor.snakeDistace", "MapEditor.CreateSnake",
                                               "MapEditor.Dispose", "SnakeTestCreator.CreateSnake",
                                               "SnakeTestCreator.ClearSnake"}));

  ASSERT_TRUE(panel.Invoke("SnakeTestCreator.CreateSnake"));
  auto* creator = world->FindObjectOfType<game::SnakeTestCreator>();
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(creator->snakeSegments.size(), 81u);
  ASSERT_TRUE(panel.Invoke("SnakeTestCreator.ClearSnake"));
  EXPECT_TRUE(creator->snakeSegments.empty());

  auto* editor = world->FindObjectOfType<game::MapEditor>();
  ASSERT_NE(editor, nullptr);
  // The distance is set while there is no snake, so it has to be kept until the snake is built.
  // The later change to 9 must move the living snake without a rebuild.
  ASSERT_TRUE(panel.Set("MapEditor.snakeDistace", 6.0f));
  ASSERT_TRUE(panel.Invoke("MapEditor.CreateSnake"));
  ASSERT_TRUE(editor->hasSnake());
  EXPECT_FLOAT_EQ(editor->snake->Motor()->Distance(), 6);
  ASSERT_TRUE(panel.Set("MapEditor.snakeDistace", 9.0f));
  EXPECT_FLOAT_EQ(editor->snake->Motor()->Distance(), 9) << "the head follows the field";
  const engine::Ref<game::SnakeController> built(editor->snake.Get());
  ASSERT_TRUE(panel.Invoke("MapEditor.Dispose"));
  // No frame passes between the button and this check, so disposing from the panel has to take
  // effect at once.
  EXPECT_FALSE(built);
  EXPECT_EQ(world->FindObjectOfType<game::MapEditor>(), nullptr);
  EXPECT_TRUE(panel.Invoke("MapEditor.CreateSnake")) << "a button of a tool gone does nothing";

  // The rows are still registered after their tool is gone, and it is leaving the scene that takes
  // the whole category off the panel.
  world->scenes().LoadSceneNow(world->scenes().BuildIndexOf(game::GameScenes::kMenu));
  Step();
  for (const engine::DebugOption* o : panel.Options())
    EXPECT_NE(o->category, game::LabInspector::kCategory) << o->member << " outlives the test scene";
}

}  // namespace

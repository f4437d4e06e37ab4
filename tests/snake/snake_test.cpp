/*
 * Builds whole snakes through SnakeBuilder in a world with the game's assets and follows them
 * through layout, hits, deaths, gaps, the attack at the path's end, the retreat after a revive and
 * sound. A definition lists the body kinds; the builder adds head and tail and places everything
 * on the path. Damage enters at a segment, and its results are read from the segment, the snake's
 * controller, its motor and the game manager. Some results show at once and others after the next
 * step, so where a test steps the world matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "collider_probe.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "game/core/CameraController.hpp"
#include "game/core/XPStatSO.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeAnimations.hpp"
#include "game/snake/SnakeAssetDB.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/toolkit/events/GameEventSO.hpp"
#include "tests/support/Arena.hpp"

using namespace game;
using engine::Vector3;

namespace {

// A world with the game's own assets and a straight 60-unit path along +Z.
class SnakeWorld : public ::testing::Test {
 protected:
  // The asset root is set first, so that whatever is created afterwards can load from it.
  void SetUp() override {
    world_.Service<engine::Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
    arena::Manager(world_);
    path_ = arena::Path(world_, {{0, 0, 0}, {0, 0, 60}}, arena::kShortPath);
  }

  // The counter gives each definition a name of its own, so several can live in one world's
  // resources.
  SnakeSO* Definition(std::vector<std::string> kinds, float speed = 1) {
    return arena::Definition(world_, "TestSnake" + std::to_string(++made_), std::move(kinds), speed);
  }

  SnakeController* Build(std::vector<std::string> kinds, float spawn = 10) {
    return SnakeBuilderCreate(Definition(std::move(kinds)), spawn);
  }
  // Defined further down, after the builder's header has been included.
  SnakeController* SnakeBuilderCreate(SnakeSO* so, float spawn);

  // Counts the body segments still in the snake, without head and tail. Indices shift once a dead
  // one is removed, so tests fetch their pointers before killing anything.
  Segment* Body(SnakeController* c, int i) { return c->OnlyBodySegments()[static_cast<std::size_t>(i)]; }

  engine::World world_;
  SnakePath* path_ = nullptr;
  int made_ = 0;
};

}  // namespace

#include "game/snake/SnakeBuilder.hpp"

SnakeController* SnakeWorld::SnakeBuilderCreate(SnakeSO* so, float spawn) {
  return SnakeBuilder::CreateSnake(so, path_, spawn);
}

// The head sits at 10 and the eight scales of the first segment follow at 9.75, 9.5 and so on down
// to 8.0. The segment itself sits in their middle, (9.75 + 8.0) / 2 = 8.875. The next one runs
// from 7.75 to 6.0 with its middle at 6.875, and the tail follows at 5.75.
TEST_F(SnakeWorld, AssemblyLaysPartsQuarterUnitsApartAtHeight) {
  engine::LogCapture log;
  SnakeController* snake = Build({"Basic", "Basic"});
  // A clean assembly logs nothing above Info, so a warning fails the test with its text.
  for (const auto& l : log.Lines())
    if (l.level != engine::LogLevel::Info) ADD_FAILURE() << l.text;
  ASSERT_NE(snake, nullptr);
  const auto& parts = snake->Segments();
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_FLOAT_EQ(parts[0]->Position(), 10);
  EXPECT_FLOAT_EQ(parts[1]->Position(), 8.875f);
  EXPECT_FLOAT_EQ(parts[2]->Position(), 6.875f);
  EXPECT_FLOAT_EQ(parts[3]->Position(), 5.75f);
  ASSERT_EQ(parts[1]->SubSegments().size(), 8u);
  EXPECT_FLOAT_EQ(parts[1]->SubSegments().front()->DistanceInPath(), 9.75f);
  EXPECT_FLOAT_EQ(parts[1]->SubSegments().back()->DistanceInPath(), 8.0f);
  EXPECT_FLOAT_EQ(parts[2]->SubSegments().front()->DistanceInPath(), 7.75f);
  for (Segment* p : parts) EXPECT_FLOAT_EQ(p->transform().position().y, 0.2f);
  EXPECT_EQ(snake->Motor()->speed, 1);
  EXPECT_EQ(snake->Motor()->speedInitial, 1);
  // Head and tail, plus one segment and eight scales for each of the two bodies, make 20.
  EXPECT_EQ(snake->Motor()->movables.size(), 2u + 2u * 9u);
  // Numbering: head and first body share a number; the tail takes the next.
  EXPECT_EQ(parts[0]->MyID(), 0);
  EXPECT_EQ(parts[1]->MyID(), 0);
  EXPECT_EQ(parts[2]->MyID(), 1);
  EXPECT_EQ(parts[3]->MyID(), 2);
  EXPECT_EQ(SnakeController::SnakeCurrentId(), 2);
  // Scales know their place in the segment and the segment's kind.
  EXPECT_EQ(parts[1]->SubSegments()[3]->Material()->GetVector("_Segment_Info"), engine::Vector4(3, 0, 0, 0));
  EXPECT_GT(parts[1]->CurrentHP(), 0);
  EXPECT_EQ(parts[1]->CurrentHP(), parts[1]->TotalHp());
}

TEST_F(SnakeWorld, UnknownKindsBuildBasicSegmentsAndMissingTemplatesBuildNothing) {
  // Every kind has a row in the shipped table; this world's copy loses one.
  SnakeAssetDB* db = SnakeAssetDB::Instance();
  ASSERT_NE(db, nullptr);
  std::erase_if(db->segmentPrefabs, [](const SegmentPrefabPair& row) { return row.type == SegmentType::BODY_ARMORED; });
  engine::LogCapture log;
  // Kind names are case-sensitive: "basic" is not "Basic", so it is logged and a basic segment is
  // built instead of giving up.
  SnakeController* snake = Build({"basic"});
  ASSERT_NE(snake, nullptr);
  EXPECT_EQ(snake->OnlyBodySegments()[0]->GetSegmentType(), SegmentType::BODY_BASIC);
  EXPECT_TRUE(log.Contains("Invalid segment type: basic"));
  // A kind without a template row: logged, and nothing is left behind.
  const std::size_t before = world_.ObjectCount();
  EXPECT_EQ(Build({"Basic", "Armored"}), nullptr);
  // The count is taken after a step, which lets the destruction of the half-built snake take
  // effect.
  world_.Step();
  EXPECT_EQ(world_.ObjectCount(), before);
  EXPECT_EQ(SnakeBuilder::CreateSnake(nullptr, path_, 10), nullptr);
}

// Uses the test assets instead of the game's, so the snake prefab cannot be found. The builder
// must name it in the log and return null.
TEST(SnakeBuilderTest, MissingSnakePrefabIsReportedAndBuildsNothing) {
  engine::World world;
  world.Service<engine::Resources>().SetRoot(COILFIRE_TEST_ASSETS);
  SnakePath* path = arena::Path(world, {{0, 0, 0}, {0, 0, 20}});
  auto so = std::make_unique<SnakeSO>();
  engine::LogCapture log;
  EXPECT_EQ(SnakeBuilder::CreateSnake(so.get(), path, 10), nullptr);
  EXPECT_TRUE(log.Contains("SnakePrefab"));
}

// Follows the way a shot takes: the collider at a scale's place leads to its SubSegment, that to
// the segment owning it, and the health change lands there. The scale's damage animation and the
// segment's number must both react.
TEST_F(SnakeWorld, HitsThroughASubSegmentColliderReachItsSegment) {
  SnakeController* snake = Build({"Basic", "Basic"});
  world_.Step();
  Segment* second = Body(snake, 1);
  SubSegment* scale = second->SubSegments()[4].Get();
  const float hp = second->CurrentHP();
  engine::GameObject* struck = EnemyStruckAt(scale->transform().position());
  ASSERT_NE(struck, nullptr);
  auto* sub = struck->GetComponent<SubSegment>();
  ASSERT_NE(sub, nullptr);
  Segment* target = sub->SegmentParent();
  ASSERT_EQ(target, second);
  target->ModifyHealth(-10, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_EQ(second->CurrentHP(), hp - 10);
  // The label shows health cut to a whole number, not rounded.
  EXPECT_EQ(second->hpText->text, engine::Log::Join(static_cast<int>(hp - 10)));
  EXPECT_TRUE(scale->snakeAnimations()->IsDamageRunning());
}

// The ends do not lose health for the snake. ModifyHealth on the head does nothing, while
// HitAdjacent passes the amount to the nearest body: the head to the first, the tail to the last.
// The middle one stays at full health.
TEST_F(SnakeWorld, HeadAndTailPassHitsToTheirNeighbours) {
  SnakeController* snake = Build({"Basic", "Basic", "Basic"});
  Segment* head = snake->Segments().front();
  Segment* tail = snake->Segments().back();
  const float first = Body(snake, 0)->CurrentHP();
  const float last = Body(snake, 2)->CurrentHP();
  head->ModifyHealth(-10, TypeFeedback::Damage);  // ignored by the edge itself
  EXPECT_EQ(Body(snake, 0)->CurrentHP(), first);
  head->HitAdjacent(-10, TypeFeedback::Damage, TypeDamage::Default);
  tail->HitAdjacent(-7, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_EQ(Body(snake, 0)->CurrentHP(), first - 10);
  EXPECT_EQ(Body(snake, 2)->CurrentHP(), last - 7);
  EXPECT_EQ(Body(snake, 1)->CurrentHP(), Body(snake, 1)->TotalHp());
}

TEST_F(SnakeWorld, ADyingSegmentDropsExperienceShakesTheCameraAndCounts) {
  GameManager* gm = GameManager::Instance();
  const int killsBefore = gm->segmentsKilledCount;
  auto* cam = world_.CreateGameObject("Cam")->AddComponent<CameraController>();
  cam->shakeSegmentDeath.Reset(cam->gameObject().AddComponent<engine::ImpulseSource>());
  auto& res = world_.Service<engine::Resources>();
  auto* channel = res.Add("TestXPChannel", std::make_unique<GameEventXPStatSO>());
  auto* xp = res.Add("TestXP", std::make_unique<XPStatSO>());
  int drops = 0;
  Vector3 dropAt{};
  // The event passes on the stat object, which carries the place of the drop, so the listener
  // copies the position at the moment of the call.
  struct Listener {
    int* drops;
    Vector3* at;
    void On(XPStatSO* s) {
      ++*drops;
      *at = s->positionSpawn;
    }
  } listener{&drops, &dropAt};
  // The callback holds the address of a local listener, so the event must not be raised after this
  // test returns.
  channel->RegisterListener(Callback<XPStatSO*>(&listener, &Listener::On));

  SnakeController* snake = Build({"Basic", "Basic", "Basic"});
  Segment* middle = Body(snake, 1);
  middle->OnDropXP = channel;
  middle->xpStatSO = xp;
  const float hp = middle->CurrentHP();
  // The damage exceeds the remaining health by 500, which must leave exactly 0 and not a negative
  // value.
  middle->ModifyHealth(-(hp + 500), TypeFeedback::Damage);
  EXPECT_TRUE(middle->IsDead());
  EXPECT_EQ(middle->CurrentHP(), 0);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(dropAt, middle->transform().position());
  EXPECT_EQ(gm->segmentsKilledCount, killsBefore + 1);
  EXPECT_EQ(gm->Reached_Score(), 1);
  EXPECT_EQ(world_.Service<engine::ImpulseManager>().activeCount(), 1);
  // With other bodies left the dead segment is switched off at once; the last body of a snake
  // behaves differently, as the next test shows.
  EXPECT_FALSE(middle->gameObject().activeSelf());
  // A second hit and a heal on the dead segment change nothing.
  middle->ModifyHealth(-5, TypeFeedback::Damage);
  middle->ModifyHealth(50, TypeFeedback::Heal);
  EXPECT_EQ(middle->CurrentHP(), 0);
  EXPECT_EQ(gm->segmentsKilledCount, killsBefore + 1);
  EXPECT_EQ(drops, 1);
}

// Death comes in two stages. The hit marks the last body as dead but leaves its object active and
// the snake alive; the next step makes the snake die and stop. The extra frames check that the
// event is not raised again.
TEST_F(SnakeWorld, TheSnakeDiesWithItsLastBodySegment) {
  SnakeController* snake = Build({"Basic"});
  int died = 0;
  auto sub = snake->OnSnakeDied.Subscribe([&] { ++died; });
  world_.Step();
  Segment* only = Body(snake, 0);
  only->ModifyHealth(-1e6f, TypeFeedback::Damage);
  EXPECT_TRUE(only->IsLastSegmentDead());
  EXPECT_TRUE(only->gameObject().activeSelf());
  EXPECT_FALSE(snake->IsDead());
  world_.Step();
  EXPECT_TRUE(snake->IsDead());
  EXPECT_TRUE(snake->IsStopped());
  world_.StepFrames(3);
  EXPECT_EQ(died, 1);
}

// Whatever goes before the snake does, the snake never reaches for it again.
TEST_F(SnakeWorld, APartOrThePathDestroyedBeforeTheSnakeIsLetGo) {
  SnakeController* snake = Build({"Basic", "Basic", "Basic"}, 20);
  world_.Step();
  // Reads false once the segment is destroyed, so the test can tell that it has really gone.
  engine::Ref<Segment> gone(Body(snake, 1));
  world_.Destroy(&gone->gameObject());
  world_.Step();
  ASSERT_FALSE(gone);
  // Head, three bodies and tail were five parts. The lost one must be dropped from the list, and
  // each pointer left in it must still be valid.
  EXPECT_EQ(snake->Segments().size(), 4u);
  for (Segment* s : snake->Segments()) EXPECT_TRUE(engine::Ref<Segment>(s));

  world_.Destroy(&path_->gameObject());  // the path's dots ride on with the snake
  world_.Step();
  const float before = snake->head->Position();
  world_.StepFrames(30);
  EXPECT_GT(snake->head->Position(), before);
}

// Taking out the middle body leaves its eight scale places empty: the last scale ahead and the
// first one behind are then about 2.25 units apart instead of 0.25. The front is pulled back over
// that distance while the rear stands still.
TEST_F(SnakeWorld, AGapClosesByPullingTheFrontBack) {
  SnakeController* snake = Build({"Basic", "Basic", "Basic", "Basic", "Basic"}, 20);
  world_.Step();
  Segment* middle = Body(snake, 2);
  Segment* front = Body(snake, 1);
  Segment* behind = Body(snake, 3);
  middle->ModifyHealth(-1e6f, TypeFeedback::Damage);
  world_.Step();
  EXPECT_EQ(snake->OnlyBodySegments().size(), 4u);
  ASSERT_TRUE(snake->HasGap());
  const float rearBefore = behind->Position();
  // Bounded at 200 frames, so a gap that never closes fails the check below instead of hanging.
  for (int i = 0; i < 200 && snake->HasGap(); ++i) world_.Step();
  EXPECT_FALSE(snake->HasGap());
  EXPECT_FLOAT_EQ(behind->Position(), rearBefore);  // the rear waits
  const float join = front->SubSegments().back()->DistanceInPath() - behind->SubSegments().front()->DistanceInPath();
  EXPECT_LE(join, 0.25f + 1e-4f);
  // The lower bound catches a front that was pulled too far and pushed into the rear.
  EXPECT_GT(join, 0.1f);
}

TEST_F(SnakeWorld, TheHeadAttacksAtThePathsEndOnce) {
  SnakeController* snake = Build({"Basic", "Basic"});
  auto* health = world_.CreateGameObject("Gunner")->AddComponent<PlayerHealth>();
  int deaths = 0, hits = 0;
  auto death = GameManager::OnPlayerDeath().Subscribe([&] { ++deaths; });
  auto hit = health->OnHitEffect.Subscribe([&](float, bool, bool) { ++hits; });
  // Ten frames at speed 1 cover about 0.17 units, so from 0.51 before the end the head attacks
  // without having reached the end itself. The frames after the attack would show a second one.
  snake->Motor()->SetDistance(path_->Path()->pathLength() - 0.51f);
  world_.StepFrames(10);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(health->CurrentHealth(), 0);
  EXPECT_EQ(hits, 0) << "a killing hit shows no hit effect";
  EXPECT_TRUE(GameManager::IsPaused());
  EXPECT_TRUE(snake->IsStopped());
  EXPECT_EQ(GameManager::FailReason(), "snake");
}

TEST_F(SnakeWorld, AfterAReviveTheSnakeRetreatsToTheRewindDistance) {
  SnakeController* snake = Build({"Basic", "Basic"});
  snake->Motor()->SetDistance(50);
  GameManager::SetIsPaused(true);  // the retreat runs while the run is paused
  auto task = snake->ReturnRevive();
  const float r = path_->RewindDistance();
  int frames = 0;
  while (!task.IsCompleted() && frames < 200) {
    world_.Step();
    ++frames;
  }
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_LE(snake->Motor()->Distance(), r);
  // The retreat ends on the first frame at or below the rewind distance, so it can overshoot by at
  // most one frame's travel, 25 / 60 or about 0.42 units.
  EXPECT_GT(snake->Motor()->Distance(), r - 25.0f / 60 - 1e-3f);
  EXPECT_FALSE(snake->Motor()->isBoosting);
  // 30 units at 25 units per second.
  EXPECT_NEAR(frames, 72, 2);
  GameManager::SetIsPaused(false);
}

#include "engine/audio/AudioSource.hpp"
#include "game/snake/SnakeSounds.hpp"

namespace {

// Sound through recorders: what played, whether effects are allowed, a clip for every type.
class SnakeSoundTest : public SnakeWorld {
 protected:
  // The game's audio is reached through static hooks, replaced here after the base has built the
  // world. Each effect is recorded by type and must be played at volume 0.3. Both permission hooks
  // read the same flag, so one switch silences everything.
  void SetUp() override {
    SnakeWorld::SetUp();
    SnakeAudio::playSfx = [this](int type, float volume) {
      played.push_back(type);
      EXPECT_FLOAT_EQ(volume, 0.3f);
    };
    SnakeAudio::soundAllowed = [this] { return allowed; };
    SnakeAudio::sfxAudible = [this] { return allowed; };
    SnakeAudio::clipFor = [](int type) {
      auto clip = std::make_shared<engine::AudioClip>();
      clip->name = "snake" + std::to_string(type);
      // Ten seconds is longer than these tests run, so a clip does not stop by simply reaching its
      // end.
      clip->length = 10;
      return std::shared_ptr<const engine::AudioClip>(clip);
    };
  }
  // The hooks capture this fixture and are static, so they must be dropped before it is destroyed.
  void TearDown() override { SnakeAudio::Reset(); }
  std::vector<int> played;
  bool allowed = true;
};

// A pause stops the crawl and its end starts it again, provided sound is allowed at that moment.
// With the flag off, the same pause and resume leave it silent, yet the snake itself keeps going.
TEST_F(SnakeSoundTest, TheCrawlStopsWithAPauseAndComesBackWhenSoundIsAllowed) {
  SnakeController* snake = Build({"Basic", "Basic"});
  world_.Step();
  engine::AudioSource* crawl = snake->Sounds()->audioSource.Get();
  ASSERT_NE(crawl, nullptr);
  EXPECT_TRUE(crawl->isPlaying());
  GameManager::SetIsPaused(true);
  EXPECT_FALSE(crawl->isPlaying());
  GameManager::SetIsPaused(false);
  EXPECT_TRUE(crawl->isPlaying());
  allowed = false;
  GameManager::SetIsPaused(true);
  GameManager::SetIsPaused(false);
  EXPECT_FALSE(crawl->isPlaying());
  EXPECT_FALSE(snake->IsStopped());
}

// The delay set through one segment also holds back the other, so many hits at once do not pile up
// into many sounds.
TEST_F(SnakeSoundTest, HitSoundsAreGatedAndDeathsSound) {
  SnakeController* snake = Build({"Basic", "Basic"});
  Segment* a = Body(snake, 0);
  Segment* b = Body(snake, 1);
  a->audioDelay = 0.2f;
  a->SoundEffect(false);
  b->SoundEffect(true);  // within the first one's delay: nothing
  EXPECT_EQ(played, std::vector<int>{SnakeSfx::sfxShotHit});
  // Fourteen frames are about 0.23 s, just past the delay of 0.2 s, so the next hit is heard.
  world_.StepFrames(14);
  b->SoundEffect(false);
  EXPECT_EQ(played.size(), 2u);
  played.clear();
  // The killing blow follows a hit sound within the same frame and is still heard, so the delay
  // does not hold back death sounds. The list must contain the death alone, without a hit sound
  // beside it.
  b->ModifyHealth(-1e6f, TypeFeedback::Damage);
  EXPECT_EQ(played, std::vector<int>{SnakeSfx::sfxSnakeSegmentDeath});
}

}  // namespace

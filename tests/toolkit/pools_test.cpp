#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/toolkit/pool/Pooled.hpp"
#include "game/toolkit/pool/QueuePool.hpp"
#include "game/toolkit/pool/StackPool.hpp"

namespace {

class Orb : public engine::Behaviour, public game::IPoolable<Orb> {
 public:
  game::PoolRef<Orb> Pool() const override { return pool_; }
  void SetPool(game::PoolRef<Orb> pool) override { pool_ = pool; }
  void OnGet(game::GenericPool<Orb>&) override { ++gets; }
  void OnRelease() override { ++releases; }
  void OnCreated() override { ++created; }
  int gets = 0, releases = 0, created = 0;
  game::PoolRef<Orb> pool_;
};

class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    world.Service<engine::TemplateRegistry>().Register("Orb", [](engine::TemplateBuilder& b) {
      engine::GameObject* root = b.CreateRoot("Orb");
      root->transform().SetLocalPosition({1, 2, 3});
      root->AddComponent<Orb>();
      return root;
    });
    holder = world.CreateGameObject("Pool");
  }
  engine::World world;
  engine::GameObject* holder;
};

TEST_F(PoolTest, InitMakesTheInitialCopiesOnce) {
  game::QueuePool<Orb> pool(engine::TemplateRef("Orb"), 3, &holder->transform());
  pool.Init();
  pool.Init();
  EXPECT_TRUE(pool.initialized());
  EXPECT_EQ(pool.IdleCount(), 3);
  EXPECT_EQ(holder->transform().childCount(), 3);
  for (engine::Transform* c : holder->transform().children()) {
    EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_EQ(c->gameObject().GetComponent<Orb>()->created, 1);
  }
}

TEST_F(PoolTest, AnEmptyPoolGrowsOnEveryGetAndReusesReleasedObjects) {
  game::QueuePool<Orb> pool(engine::TemplateRef("Orb"), 0, &holder->transform());
  pool.Init();
  Orb* a = pool.Get({0, 0, 0}, {1, 0, 0, 0});
  Orb* b = pool.Get({0, 0, 0}, {1, 0, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  pool.Release(a);
  EXPECT_EQ(pool.Get({0, 0, 0}, {1, 0, 0, 0}), a);
}

TEST_F(PoolTest, QueueOrderAndStackOrder) {
  game::QueuePool<Orb> queue(engine::TemplateRef("Orb"), 0, &holder->transform());
  Orb* a = queue.Get();
  Orb* b = queue.Get();
  queue.Release(a);
  queue.Release(b);
  EXPECT_EQ(queue.Get(), a);
  EXPECT_EQ(queue.Get(), b);

  game::StackPool<Orb> stack(engine::TemplateRef("Orb"), 0, &holder->transform());
  Orb* c = stack.Get();
  Orb* d = stack.Get();
  stack.Release(c);
  stack.Release(d);
  EXPECT_EQ(stack.Get(), d);
  EXPECT_EQ(stack.Get(), c);
}

TEST_F(PoolTest, GetPlacesTakenObjectsAndReleaseTucksThemAway) {
  game::QueuePool<Orb> pool(engine::TemplateRef("Orb"), 1, &holder->transform());
  pool.Init();
  Orb* own = pool.Get();  // where the template itself stands
  EXPECT_EQ(own->transform().position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(own->transform().parent(), nullptr);
  EXPECT_TRUE(own->gameObject().activeSelf());
  EXPECT_EQ(own->gets, 1);
  EXPECT_EQ(own->Pool().Get(), &pool);

  Orb* placed = pool.Get({5, 0, 5}, engine::Euler({0, 90, 0}));
  EXPECT_EQ(placed->transform().position(), engine::Vector3(5, 0, 5));

  engine::GameObject* mount = world.CreateGameObject("Mount");
  mount->transform().SetLocalPosition({10, 0, 0});
  Orb* under = pool.Get(&mount->transform());
  EXPECT_EQ(under->transform().parent(), &mount->transform());
  EXPECT_EQ(under->transform().localPosition(), engine::Vector3(0, 0, 0));

  pool.Release(placed);
  EXPECT_FALSE(placed->gameObject().activeSelf());
  EXPECT_EQ(placed->transform().parent(), &holder->transform());
  EXPECT_EQ(placed->releases, 1);
}

TEST_F(PoolTest, ReleasingAnIdleObjectTwiceIsRefused) {
  game::QueuePool<Orb> pool(engine::TemplateRef("Orb"), 0, &holder->transform());
  Orb* a = pool.Get();
  pool.Release(a);
  engine::LogCapture log;
  pool.Release(a);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already idle"));
  EXPECT_EQ(a->releases, 1);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_NE(pool.Get(), a);  // not handed out twice
}

TEST_F(PoolTest, NoTemplateAndNothingIdleYieldsNothingWithALog) {
  game::QueuePool<Orb> pool(engine::TemplateRef(), 2, &holder->transform());
  engine::LogCapture log;
  pool.Init();
  EXPECT_EQ(pool.Get(), nullptr);
  EXPECT_EQ(pool.Get({0, 0, 0}, {1, 0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template"));
  game::StackPool<Orb> stack(engine::TemplateRef(), 0, nullptr);
  EXPECT_EQ(stack.Get(), nullptr);
}

TEST_F(PoolTest, DisposeDestroysOnlyIdleObjects) {
  game::QueuePool<Orb> pool(engine::TemplateRef("Orb"), 2, &holder->transform());
  pool.Init();
  Orb* taken = pool.Get();
  engine::Ref<Orb> takenRef(taken);
  pool.Dispose();
  world.Step();
  EXPECT_EQ(pool.IdleCount(), 0);
  EXPECT_EQ(holder->transform().childCount(), 0);
  EXPECT_TRUE(takenRef);
}

TEST_F(PoolTest, ObjectsOutliveTheirPoolSafely) {
  Orb* taken = nullptr;
  {
    game::QueuePool<Orb> pool(engine::TemplateRef("Orb"), 0, &holder->transform());
    taken = pool.Get();
    EXPECT_TRUE(taken->Pool());
  }
  EXPECT_FALSE(taken->Pool());
}

// ---- capped pools -------------------------------------------------------------------------

class Spark : public Brightforge::Pooled<Spark> {
 public:
  int spawns = 0, despawns = 0;
  engine::Vector3 positionAtSpawn{};

 protected:
  void OnSpawn() override {
    ++spawns;
    positionAtSpawn = transform().position();
  }
  void OnDespawn() override { ++despawns; }
};

class CappedPoolTest : public ::testing::Test {
 protected:
  CappedPoolTest() {
    world.Service<engine::TemplateRegistry>().Register("Spark", [](engine::TemplateBuilder& b) {
      engine::GameObject* root = b.CreateRoot("Spark");
      root->AddComponent<Spark>();
      return root;
    });
    holder = world.CreateGameObject("Effects");
  }
  std::unique_ptr<Brightforge::ObjectPool<Spark>> Make(int initial, int max) {
    auto pool = std::make_unique<Brightforge::ObjectPool<Spark>>(engine::TemplateRef("Spark"), initial, max,
                                                                 &holder->transform());
    pool->Initialize();
    return pool;
  }
  void Advance(double seconds) {
    const double end = world.time().time + seconds;
    while (world.time().time < end) world.Step();
  }
  engine::World world;
  engine::GameObject* holder;
};

TEST_F(CappedPoolTest, CapsOnCopiesEverMade) {
  struct Case {
    int initial, max, made, concurrent;
  };
  // max 0: no growth after the fill; max below initial caps the fill.
  const Case cases[] = {{3, 0, 3, 3}, {3, 5, 3, 5}, {3, 2, 2, 2}};
  for (const auto& c : cases) {
    auto pool = Make(c.initial, c.max);
    EXPECT_EQ(pool->CurrentCount(), c.made) << c.initial << "/" << c.max;
    std::vector<Spark*> out;
    while (Spark* s = pool->Get()) out.push_back(s);
    EXPECT_EQ(static_cast<int>(out.size()), c.concurrent) << c.initial << "/" << c.max;
    pool->Release(out[0]);
    EXPECT_EQ(pool->Get(), out[0]);
  }
}

TEST_F(CappedPoolTest, SpawnHookRunsBeforePlacement) {
  auto pool = Make(1, 0);
  Spark* s = pool->Get({4, 5, 6});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->spawns, 1);
  EXPECT_EQ(s->positionAtSpawn, engine::Vector3(0, 0, 0));
  EXPECT_EQ(s->transform().position(), engine::Vector3(4, 5, 6));
  EXPECT_EQ(s->transform().parent(), &holder->transform());  // stays under the pool's node
  EXPECT_EQ(s->Pool(), pool.get());
  pool->Release(s);
  EXPECT_EQ(s->despawns, 1);
  EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST_F(CappedPoolTest, ShrinkingIdleSurplusAndTheCapAfterwards) {
  auto pool = Make(3, 5);
  std::vector<Spark*> out;
  for (int i = 0; i < 5; ++i) out.push_back(pool->Get());
  for (Spark* s : out) pool->Release(s);
  EXPECT_EQ(pool->IdleCount(), 5);
  Advance(12);
  EXPECT_TRUE(pool->CanShrink(10));
  pool->Shrink(1);
  world.Step();
  EXPECT_EQ(pool->IdleCount(), 4);
  pool->Shrink(1);
  pool->Shrink(1);
  EXPECT_EQ(pool->IdleCount(), 3);
  EXPECT_FALSE(pool->CanShrink(10));
  pool->Shrink(5);
  EXPECT_EQ(pool->IdleCount(), 3);
  EXPECT_EQ(pool->CurrentCount(), 5);
  // The copies shrinking destroyed still count: three more, then nothing.
  EXPECT_NE(pool->Get(), nullptr);
  EXPECT_NE(pool->Get(), nullptr);
  EXPECT_NE(pool->Get(), nullptr);
  EXPECT_EQ(pool->Get(), nullptr);
}

TEST_F(CappedPoolTest, RecentUseBlocksShrinking) {
  auto pool = Make(1, 0);
  Spark* s = pool->Get();
  pool->RegisterToPool(world.CreateGameObject("Extra")->AddComponent<Spark>(), false);
  Advance(12);
  pool->Release(s);
  EXPECT_EQ(pool->IdleCount(), 2);
  EXPECT_FALSE(pool->CanShrink(10));
  Advance(10.5);
  EXPECT_TRUE(pool->CanShrink(10));
}

TEST_F(CappedPoolTest, ReleaseOfNothingAndAdoptedObjects) {
  auto pool = Make(1, 0);
  pool->Release(nullptr);
  Spark* adopted = world.CreateGameObject("Adopted")->AddComponent<Spark>();
  pool->RegisterToPool(adopted, false);
  EXPECT_EQ(pool->IdleCount(), 2);
  EXPECT_EQ(pool->CurrentCount(), 1);
  EXPECT_FALSE(adopted->gameObject().activeSelf());
  EXPECT_EQ(adopted->despawns, 1);
  EXPECT_EQ(adopted->transform().parent(), &holder->transform());
  Spark* live = world.CreateGameObject("Live")->AddComponent<Spark>();
  pool->RegisterToPool(live, true);
  EXPECT_TRUE(live->gameObject().activeSelf());
  EXPECT_EQ(live->spawns, 1);
  EXPECT_EQ(pool->IdleCount(), 2);
  engine::LogCapture log;
  pool->Release(adopted);  // already idle
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already idle"));
  EXPECT_EQ(pool->IdleCount(), 2);
}

class SparkSpawner : public Brightforge::PoolSpawner<Spark> {
 public:
  Spark* Fire() { return PoolGet({1, 1, 1}, {1, 0, 0, 0}); }
};

TEST_F(CappedPoolTest, SpawnerFillsItsPoolWhenItStarts) {
  auto* spawner = world.CreateGameObject("Spawner")->AddComponent<SparkSpawner>();
  spawner->objectPool.SetTemplate(engine::TemplateRef("Spark"));
  spawner->objectPool.initialSize = 2;
  EXPECT_EQ(spawner->objectPool.CurrentCount(), 0);
  world.Step();
  EXPECT_EQ(spawner->objectPool.CurrentCount(), 2);
  Spark* s = spawner->Fire();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->transform().position(), engine::Vector3(1, 1, 1));
}

}  // namespace

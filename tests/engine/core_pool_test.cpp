// Engine objects of one size share slabs: blocks side by side, a freed block given out again
// first, and the size an object gives back is its whole size.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Sizes no engine type has, so other tests' objects do not share their lists.
constexpr std::size_t kOdd = 1000;  // 1024-byte blocks

TEST(PoolTest, BlocksOfOneSizeLieSideBySideAndAFreedOneComesBackFirst) {
  std::vector<void*> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(detail::PoolTake(kOdd));
  // Within one slab each block follows the one before; a new slab starts somewhere else.
  int adjacent = 0;
  for (std::size_t i = 1; i < blocks.size(); ++i) adjacent += Address(blocks[i]) - Address(blocks[i - 1]) == 1024;
  EXPECT_GE(adjacent, 6);
  for (void* b : blocks) EXPECT_EQ(Address(b) % 64, 0u);  // large blocks start a cache line

  const detail::PoolCounts before = detail::PoolCountsFor(kOdd);
  detail::PoolGive(blocks[3], kOdd);
  EXPECT_EQ(detail::PoolCountsFor(kOdd).free, before.free + 1);
  // Any size in the same class takes it.
  void* again = detail::PoolTake(kOdd - 30);
  EXPECT_EQ(again, blocks[3]);
  EXPECT_EQ(detail::PoolCountsFor(kOdd).free, before.free);
  EXPECT_EQ(detail::PoolCountsFor(kOdd).carved, before.carved);
  for (void* b : blocks) detail::PoolGive(b, kOdd);
}

TEST(PoolTest, SizesPastTheLargestClassAreNotPooled) {
  void* big = detail::PoolTake(4096);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(detail::PoolCountsFor(4096).carved, 0u);
  detail::PoolGive(big, 4096);
}

// Two sizes in two classes, one object each way; a wrong size given back would put a block in
// the other class's list (and, in a sanitizer build, is reported as a size mismatch).
class Small : public Component {
  char bytes_[8]{};
};
class Large : public Component {
 public:
  char bytes_[600]{};
};

std::size_t InUse(std::size_t size) {
  const detail::PoolCounts c = detail::PoolCountsFor(size);
  return c.carved - c.free;
}

TEST(PoolTest, ComponentsAndTheirObjectsGiveBackTheSizeTheyTook) {
  if (!detail::PoolingOn()) GTEST_SKIP() << "objects come from the global allocator in this build";
  World world;
  const std::size_t small = InUse(sizeof(Small)), large = InUse(sizeof(Large));
  GameObject* g = world.CreateGameObject("host");
  g->AddComponent<Small>();
  g->AddComponent<Large>()->bytes_[0] = 1;
  EXPECT_EQ(InUse(sizeof(Small)), small + 1);
  EXPECT_EQ(InUse(sizeof(Large)), large + 1);
  world.DestroyImmediate(g);
  EXPECT_EQ(InUse(sizeof(Small)), small);
  EXPECT_EQ(InUse(sizeof(Large)), large);
}

TEST(PoolTest, ListsKeptInThePoolBehaveAsLists) {
  PooledVector<int> v;
  for (int i = 0; i < 1000; ++i) v.push_back(i);  // through every class and past the largest
  long sum = 0;
  for (int x : v) sum += x;
  EXPECT_EQ(sum, 999L * 1000 / 2);
  v.clear();
  v.shrink_to_fit();
  EXPECT_TRUE(v.empty());
}

}  // namespace

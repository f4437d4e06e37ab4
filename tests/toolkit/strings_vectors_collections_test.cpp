/*
 * Pins the behaviour of small string, vector, array, bit set, list, range and component helpers,
 * largely through tables and worked values. The growing helpers change the container's length
 * itself, not just its spare capacity. Of these, the plain array and bit set variants may enlarge
 * beyond the request, while those with Exact in the name stop at the length needed. Several
 * results are references into a container, so they are used before it can grow again.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "game/toolkit/collections/ArrayHelper.hpp"
#include "game/toolkit/collections/BitArrayHelper.hpp"
#include "game/toolkit/collections/EnumerableExtension.hpp"
#include "game/toolkit/collections/GameObjectHelper.hpp"
#include "game/toolkit/collections/ListHelper.hpp"
#include "game/toolkit/helpers/StringUtils.hpp"
#include "game/toolkit/helpers/VectorHelper.hpp"

using namespace Brightforge::Helpers;
using game::StringUtils;

namespace {

struct TextCase {
  const char* in;
  const char* out;
};

TEST(StringUtils, PascalCaseFixesPreferenceKeys) {
  // Whitespace separates words; a word gets a leading capital and the rest is lowered, so "myKey"
  // loses its inner capital. An underscore is no separator, which leaves "my_key" as one word.
  const TextCase cases[] = {{"", ""},           {"   ", ""},          {"win streak", "WinStreak"},
                            {"myKey", "Mykey"}, {"my_key", "My_key"}, {"HELLO wORLD", "HelloWorld"},
                            {"  a  b ", "AB"},  {"x\ty", "XY"}};
  for (const auto& c : cases) EXPECT_EQ(StringUtils::FormatToPascalCase(c.in), c.out) << '"' << c.in << '"';
}

TEST(StringUtils, TitleCaseKeepsAcronyms) {
  // Here underscores and hyphens turn into spaces, and a capital after a small letter starts a new
  // word. Capitals in a row stay together, so "myObjectID" ends in "ID", not "I D".
  const TextCase cases[] = {{"", ""},
                            {"enemy_spawn-point", "Enemy Spawn Point"},
                            {"myObjectID", "My Object ID"},
                            {"a_b", "A B"},
                            {"ID", "ID"},
                            {"bossHP", "Boss HP"}};
  for (const auto& c : cases) EXPECT_EQ(StringUtils::FormatToTitleCase(c.in), c.out) << '"' << c.in << '"';
}

TEST(StringUtils, RemoveSuffixIsExactAndCaseSensitive) {
  EXPECT_EQ(StringUtils::RemoveSuffix("PistolWeapon", "Weapon"), "Pistol");
  EXPECT_EQ(StringUtils::RemoveSuffix("PistolWeapon", "weapon"), "PistolWeapon");
  EXPECT_EQ(StringUtils::RemoveSuffix("PistolWeapon", ""), "PistolWeapon");
  EXPECT_EQ(StringUtils::RemoveSuffix("", "Weapon"), "");
}

TEST(VectorHelper, SwizzlesAndWith) {
  const engine::Vector3 v(1, 2, 3);
  // nullopt keeps the component it stands for, so 0 remains a value that can be set.
  EXPECT_EQ(VectorHelper::With(v, std::nullopt, 5.0f), engine::Vector3(1, 5, 3));
  EXPECT_EQ(VectorHelper::With(v), v);
  EXPECT_EQ(VectorHelper::With(v, 7.0f, std::nullopt, 9.0f), engine::Vector3(7, 2, 9));
  EXPECT_EQ(VectorHelper::ZX(v), engine::Vector2(3, 1));
  EXPECT_EQ(VectorHelper::XY(v), engine::Vector2(1, 2));
  EXPECT_EQ(VectorHelper::XZ(v), engine::Vector2(1, 3));
  EXPECT_EQ(VectorHelper::YZ(v), engine::Vector2(2, 3));
  EXPECT_EQ(VectorHelper::YX(v), engine::Vector2(2, 1));
  EXPECT_EQ(VectorHelper::ZY(v), engine::Vector2(3, 2));
}

TEST(ArrayHelper, ReserveGrowsByHalfOrToTheCapacity) {
  struct Case {
    int length, capacity, expected;
  };
  // The new length is the larger of length + length / 2 and the capacity: 4 gives 6, above the 5
  // asked for, while 1 gives 1 and so becomes 2. An array of 6 is already long enough and stays.
  const Case cases[] = {{0, 5, 5}, {4, 5, 6}, {1, 2, 2}, {6, 5, 6}};
  for (const auto& c : cases) {
    std::vector<int> a(static_cast<std::size_t>(c.length), 1);
    ArrayHelper::Reserve(a, c.capacity);
    EXPECT_EQ(ArrayHelper::Count(a), c.expected) << c.length << " to " << c.capacity;
    EXPECT_EQ(a[0], 1 * (c.length > 0));
  }
  std::vector<int> exact(4);
  ArrayHelper::ReserveExact(exact, 5);
  EXPECT_EQ(exact.size(), 5u);
  // Index 9 needs length 10. The slot is written before the vector can grow again, as reallocation
  // would leave the reference dangling.
  int& slot = ArrayHelper::GetValueRefOrReserve(exact, 9);
  slot = 3;
  EXPECT_EQ(exact.size(), 10u);
  EXPECT_EQ(exact[9], 3);
}

TEST(ArrayHelper, TryGetValueBoundsAndRemoveAt) {
  const std::vector<char> a = {'a', 'b', 'c', 'd'};
  char out = 'x';
  // The third argument limits the index, but the real size still counts: index 4 fails under a
  // limit of 10, and index 3 fails under a limit of 3 although that element exists.
  EXPECT_FALSE(ArrayHelper::TryGetValue(a, 4, 10, out));
  EXPECT_FALSE(ArrayHelper::TryGetValue(a, -1, out));
  EXPECT_FALSE(ArrayHelper::TryGetValue(a, 3, 3, out));
  // A failed lookup resets the output, so the initial 'x' is gone.
  EXPECT_EQ(out, '\0');
  EXPECT_TRUE(ArrayHelper::TryGetValue(a, 2, 3, out));
  EXPECT_EQ(out, 'c');

  std::vector<char> r = a;
  ArrayHelper::RemoveAt(r, 1);
  // Later elements move down one place and the length stays at 4, so 'd' appears twice.
  EXPECT_EQ(r, (std::vector<char>{'a', 'c', 'd', 'd'}));
  try {
    ArrayHelper::RemoveAt(r, 4);
    FAIL() << "RemoveAt past the end must fail";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("Index is out of range."), std::string::npos);
  }

  std::vector<int> u = {1, 2, 3};
  ArrayHelper::AddUpdateOrReserveExact(u, 9);
  EXPECT_EQ(u, (std::vector<int>{1, 2, 3, 9}));
  // 2 is already present, so nothing is appended; 9 was missing and took a new slot.
  ArrayHelper::AddUpdateOrReserveExact(u, 2);
  EXPECT_EQ(u.size(), 4u);
}

TEST(BitArrayHelper, GrowingSetsAndReads) {
  BitArray set(10);
  BitArrayHelper::SetOrReserve(set, 12, true);
  // The length doubles from 10 to 20, which is enough for bit 12; the exact variant below stops at
  // 12 + 1.
  EXPECT_EQ(set.Length(), 20);
  EXPECT_TRUE(set[12]);
  BitArray exact(10);
  BitArrayHelper::SetOrReserveExact(exact, 12, true);
  EXPECT_EQ(exact.Length(), 13);
  EXPECT_FALSE(BitArrayHelper::GetOrReserve(exact, 30));
  // Reading past the end grows the set too. Doubling 13 gives 26, too short for bit 30, so the
  // length becomes 31.
  EXPECT_EQ(exact.Length(), 31);
  EXPECT_FALSE(BitArrayHelper::GetOrReserveExact(exact, 40));
  EXPECT_EQ(exact.Length(), 41);
  EXPECT_THROW(exact.Get(-1), std::out_of_range);
}

TEST(BitArrayHelper, RankSearchAndCounts) {
  // Finds the position of a set bit by its rank, counting from 0: bits 1, 2 and 4 are set, so rank
  // 2 gives 4 and rank 3 has no match.
  EXPECT_EQ(BitArrayHelper::BitIndex(0b10110, 0), 1);
  EXPECT_EQ(BitArrayHelper::BitIndex(0b10110, 2), 4);
  EXPECT_EQ(BitArrayHelper::BitIndex(0b10110, 3), -1);

  BitArray wide(70);
  // The three bits fall in different 32-bit stretches, so the rank has to carry over from one to
  // the next.
  wide.Set(3, true);
  wide.Set(40, true);
  wide.Set(69, true);
  EXPECT_EQ(BitArrayHelper::BitIndex(wide, 0), 3);
  EXPECT_EQ(BitArrayHelper::BitIndex(wide, 1), 40);
  EXPECT_EQ(BitArrayHelper::BitIndex(wide, 2), 69);
  EXPECT_EQ(BitArrayHelper::BitIndex(wide, 3), -1);
  EXPECT_EQ(BitArrayHelper::BitIndex(wide, -1), -1);
  EXPECT_EQ(BitArrayHelper::PopCount(wide), 3);

  BitArray full32(32, true);
  EXPECT_EQ(BitArrayHelper::PopCount(full32), 32);
  EXPECT_TRUE(BitArrayHelper::AllTrue(full32));
  EXPECT_FALSE(BitArrayHelper::AnyFalse(full32));
  // Five bits do not fill a word, and the spare ones must not affect the counts or the true/false
  // checks.
  BitArray full5(5, true);
  EXPECT_EQ(BitArrayHelper::PopCount(full5), 5);
  EXPECT_TRUE(BitArrayHelper::AllTrue(full5));
  EXPECT_FALSE(BitArrayHelper::AnyFalse(full5));
  EXPECT_TRUE(BitArrayHelper::AnyTrue(full5));
  EXPECT_FALSE(BitArrayHelper::AllFalse(full5));
  // An empty set is an error here, not a count of 0 or a vacuous true.
  EXPECT_THROW(BitArrayHelper::PopCount(BitArray()), std::out_of_range);
  EXPECT_THROW(BitArrayHelper::AllTrue(BitArray()), std::out_of_range);
  EXPECT_EQ(BitArrayHelper::PopCount(-1), 32);
}

TEST(BitArrayHelper, MaskAndDifference) {
  const std::vector<int> values = {1, 4, 6, 7};
  BitArray even = BitArrayHelper::CreateMask(values, [](int v) { return v % 2 == 0; });
  BitArray big = BitArrayHelper::CreateMask(values, [](int v) { return v > 5; });
  // By position, `even` is 0110 and `big` is 0011, so the difference is 0100. The first argument
  // is changed in place and returned; the second is left as it was.
  BitArray& result = BitArrayHelper::Difference(even, big);
  EXPECT_EQ(&result, &even);
  EXPECT_FALSE(even[0]);
  EXPECT_TRUE(even[1]);
  EXPECT_FALSE(even[2]);
  EXPECT_TRUE(big[2]);
  EXPECT_TRUE(big[3]);
  EXPECT_EQ(BitArrayHelper::PopCount(big), 2);
  EXPECT_EQ(&BitArrayHelper::GetArray(big), &big.Words());
}

TEST(ListHelper, ResizeAndDefaultRefs) {
  std::vector<bool> flags = {true, false};
  ListHelper::Resize(flags, 4);
  EXPECT_EQ(flags, (std::vector<bool>{true, false, false, false}));
  std::vector<char> abc = {'a', 'b', 'c'};
  ListHelper::Resize(abc, 1);
  EXPECT_EQ(abc, std::vector<char>{'a'});
  std::vector<std::shared_ptr<int>> shared;
  ListHelper::Resize(shared, 2);
  // One default object is made and shared by both new slots, so a change through one shows in the
  // other.
  ASSERT_TRUE(shared[0]);
  EXPECT_EQ(shared[0], shared[1]);

  std::vector<int> list = {1};
  bool exists = true;
  // Index 3 in a list of one adds three zeros, and `exists` tells the caller that the slot is new.
  int& made = ListHelper::GetValueRefOrAddDefault(list, 3, exists);
  EXPECT_FALSE(exists);
  made = 8;
  EXPECT_EQ(list, (std::vector<int>{1, 0, 0, 8}));
  ListHelper::GetValueRefOrAddDefault(list, 0, exists);
  EXPECT_TRUE(exists);
  ListHelper::AsSpan(list)[1] = 5;
  EXPECT_EQ(list[1], 5);
}

struct DerivedList : std::vector<int> {};

TEST(EnumerableExtension, SpansOnlyForArraysAndExactLists) {
  std::vector<int> v = {1, 2};
  std::array<int, 3> a = {1, 2, 3};
  DerivedList d;
  d.push_back(1);
  std::span<int> span;
  EXPECT_TRUE(EnumerableExtension::TryGetSpan(v, span));
  EXPECT_EQ(span.size(), 2u);
  EXPECT_TRUE(EnumerableExtension::TryGetSpan(a, span));
  EXPECT_EQ(span.size(), 3u);
  // A type derived from vector is refused although it converts to one, and the span left over from
  // the array is cleared.
  EXPECT_FALSE(EnumerableExtension::TryGetSpan(d, span));
  EXPECT_TRUE(span.empty());
}

TEST(EnumerableExtension, KeySearchesKeepTheEarliestOnTies) {
  struct Item {
    int key;
    int id;
  };
  const std::vector<Item> items = {{3, 0}, {7, 1}, {7, 2}, {1, 3}};
  Item best{};
  const auto key = [](const Item& i) { return i.key; };
  EXPECT_TRUE(EnumerableExtension::TryGetMaxBy(items, key, best));
  EXPECT_EQ(best.id, 1);
  EXPECT_TRUE(EnumerableExtension::TryGetMinBy(items, key, best));
  EXPECT_EQ(best.id, 3);
  // With the order reversed, the greatest key is the smallest number, 1, which belongs to id 3.
  EnumerableExtension::Comparer<int> reversed = [](const int& a, const int& b) { return b - a; };
  EXPECT_TRUE(EnumerableExtension::TryGetMaxBy(items, key, best, reversed));
  EXPECT_EQ(best.id, 3);

  std::pair<Item, Item> minMax;
  EXPECT_TRUE(EnumerableExtension::TryGetMinMaxBy(std::vector<Item>{{5, 9}}, key, minMax));
  EXPECT_EQ(minMax.first.id, 9);
  EXPECT_EQ(minMax.second.id, 9);
  EXPECT_FALSE(EnumerableExtension::TryGetMinMaxBy(std::vector<Item>{}, key, minMax));
  EXPECT_FALSE(EnumerableExtension::TryGetMaxBy(std::vector<Item>{}, key, best));

  const std::vector<int> source = {1, 2, 3, 4};
  auto shuffled = EnumerableExtension::Shuffle(source);
  // The shuffled order is not predictable, so the copy is sorted before comparing; equality shows
  // that no element was lost or repeated.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, source);
}

class Marker : public engine::Behaviour {};

TEST(GameObjectHelper, DestroyedObjectsCountAsNothing) {
  engine::World world;
  engine::GameObject* g = world.CreateGameObject("g");
  Marker* first = GameObjectHelper::GetOrAddComponent<Marker>(g);
  EXPECT_EQ(GameObjectHelper::GetOrAddComponent<Marker>(g), first);
  engine::Ref<Marker> ref(first);
  Marker* other = world.CreateGameObject("o")->AddComponent<Marker>();
  EXPECT_EQ(GameObjectHelper::OrNull(ref), first);
  world.DestroyImmediate(g);
  EXPECT_EQ(GameObjectHelper::OrNull(ref), nullptr);
  // The component behind `ref` is destroyed, which counts as null, so the fallback is returned.
  EXPECT_EQ(GameObjectHelper::NullAssignment(ref, other), other);
  EXPECT_EQ(ref.Id(), engine::Ref<Marker>(ref).Id());
}

}  // namespace

/*
 * Covers three groups of helpers: JSON text to and from records, exact reads and primitive values
 * on streams, and accessors built from member pointers or property descriptions. The stream cases
 * run on in-memory streams, one of which hands out a byte at a time to force repeated reads.
 * Failures are checked by exception type, and in places by message as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/toolkit/serialization/JsonHelper.hpp"
#include "game/toolkit/serialization/ReflectionHelper.hpp"
#include "game/toolkit/serialization/StreamHelper.hpp"

using namespace Brightforge::Helpers;

namespace {

struct Row {
  std::string name;
  int count = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(Row, name, count)
};

TEST(JsonHelper, RecordsAndTheArrayWrapper) {
  // The JSON library keeps object keys sorted, so `count` comes before `name` despite the
  // declaration order.
  EXPECT_EQ(JsonHelper::ToJson(Row{"a", 2}), R"({"count":2,"name":"a"})");
  EXPECT_EQ(JsonHelper::FromJson<Row>(R"({"name":"b","count":3})").count, 3);
  EXPECT_EQ(JsonHelper::ToJsonArray(std::vector<int>{}), R"({"array":[]})");
  EXPECT_EQ(JsonHelper::ToJsonArray(std::vector<int>{1, 2, 3}), R"({"array":[1,2,3]})");
  EXPECT_EQ(JsonHelper::FromJsonArray<int>("[1,2]"), (std::vector<int>{1, 2}));
  // What ToJsonArray writes is the wrapper, so it reads back through FromJson of the wrapper.
  const auto back = JsonHelper::FromJson<JsonHelper::Wrapper<int>>(JsonHelper::ToJsonArray(std::vector<int>{4}));
  EXPECT_EQ(back.array, std::vector<int>{4});
  // FromJsonArray expects a bare array, so the wrapper object is refused.
  EXPECT_THROW(JsonHelper::FromJsonArray<int>(JsonHelper::ToJsonArray(std::vector<int>{4})), nlohmann::json::exception);
  EXPECT_THROW(JsonHelper::FromJson<Row>("{"), nlohmann::json::exception);
}

// Delivers at most one byte per read.
class Trickle : public game::MemoryStream {
 public:
  using MemoryStream::MemoryStream;
  std::size_t Read(std::span<std::byte> buffer) override {
    ++reads;
    // Taking the minimum keeps an empty buffer legal, since first(1) on it would be out of range.
    return MemoryStream::Read(buffer.first(std::min<std::size_t>(1, buffer.size())));
  }
  int reads = 0;
};

std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> out;
  for (int v : values) out.push_back(static_cast<std::byte>(v));
  return out;
}

TEST(StreamHelper, ReadExactlyKeepsReadingUntilFullOrTheEnd) {
  Trickle four(Bytes({1, 2, 3, 4}));
  std::byte buffer[4] = {};
  game::StreamHelper::ReadExactly(four, buffer);
  EXPECT_EQ(four.reads, 4);
  EXPECT_EQ(buffer[3], std::byte{4});

  Trickle three(Bytes({9, 8, 7}));
  std::byte short_[4] = {};
  EXPECT_THROW(game::StreamHelper::ReadExactly(three, short_), game::EndOfStreamError);
  // The bytes that arrived before the stream ended stay in the buffer.
  EXPECT_EQ(short_[2], std::byte{7});
}

TEST(StreamHelper, PrimitivesAreTheirLittleEndianBytes) {
  game::MemoryStream out;
  game::StreamHelper::WritePrimitive<std::int32_t>(out, 1);
  EXPECT_EQ(out.bytes(), Bytes({1, 0, 0, 0}));
  game::MemoryStream in(out.bytes());
  EXPECT_EQ(game::StreamHelper::ReadPrimitive<std::int32_t>(in), 1);
  int x = 0;
  try {
    game::StreamHelper::WritePrimitive(out, &x);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Type contains references and cannot be written to a stream.");
  }
  // The refused pointer wrote nothing: the stream still has the 4 bytes of the integer.
  EXPECT_EQ(out.bytes().size(), 4u);
  EXPECT_THROW(game::StreamHelper::ReadPrimitive<std::string>(in), std::invalid_argument);
}

struct Target {
  int value = 5;
  static inline int shared = 11;
};

TEST(ReflectionHelper, AccessorsGettersAndSetters) {
  // The accessor's result type may differ from the member's: the int is converted to long.
  const auto read = ReflectionHelper::CompileAccessor<Target, long>(&Target::value);
  EXPECT_EQ(read(Target{}), 5);
  const auto readStatic = ReflectionHelper::CompileAccessor<Target, int>(&Target::shared);
  Target t;
  t.value = 99;
  // The target is ignored for a static member, so the 99 in `t` plays no part.
  EXPECT_EQ(readStatic(t), 11);

  PropertyInfo<Target, int> readOnly{[](const Target& x) { return x.value * 2; }, nullptr};
  EXPECT_EQ(ReflectionHelper::CompileGetter(readOnly)(t), 198);
  try {
    // A missing setter is reported when the setter is compiled, before there is a target to call
    // it on.
    ReflectionHelper::CompileSetter(readOnly);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Property does not have a setter");
  }
  PropertyInfo<Target, int> writeOnly{nullptr, [](Target& x, int v) { x.value = v; }};
  ReflectionHelper::CompileSetter(writeOnly)(t, 3);
  EXPECT_EQ(t.value, 3);
  EXPECT_THROW(ReflectionHelper::CompileGetter(writeOnly), std::invalid_argument);
}

}  // namespace

#include "engine/core/Object.hpp"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Main-thread only, like everything else in the engine.
struct ObjectTable {
  std::vector<Slot> slots{Slot{}};  // index 0 is never used, so a default id is dead
  std::vector<std::uint32_t> free;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}
}  // namespace

Object::Object() {
  auto& t = Table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() {
  auto& t = Table();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id_.index);
}

bool Object::IsAlive(ObjectId id) {
  const auto& t = Table();
  return id.index != 0 && id.index < t.slots.size() && t.slots[id.index].generation == id.generation &&
         t.slots[id.index].object != nullptr;
}

Object* Object::Lookup(ObjectId id) { return IsAlive(id) ? Table().slots[id.index].object : nullptr; }

}  // namespace engine

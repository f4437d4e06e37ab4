/*
 * Gives each object a table slot while it lives, reusing the most recently freed one first.
 */
#include "engine/core/Object.hpp"

namespace engine {

Object::Object() {
  auto& t = detail::objectTable;
  if (t.slots.empty()) t.slots.emplace_back();  // slot 0 stays empty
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
  auto& t = detail::objectTable;
  detail::ObjectSlot& s = t.slots[id_.index];
  s.object = nullptr;
  // Id {5, 1} goes dead here, as slot 5 moves to generation 2 before anyone reuses it.
  ++s.generation;
  t.free.push_back(id_.index);
}

}  // namespace engine

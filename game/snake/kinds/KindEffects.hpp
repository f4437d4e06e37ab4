#pragma once

#include "game/snake/Segment.hpp"
#include "game/snake/SnakeAnimations.hpp"
#include "game/snake/SubSegment.hpp"

namespace game::kinds {

// Runs `fn` on the shader-effect driver of every live scale of the segment.
template <class F>
void ForEachAnimation(const Segment& segment, F&& fn) {
  for (const auto& sub : segment.SubSegments())
    if (SubSegment* s = sub.Get())
      if (SnakeAnimations* a = s->snakeAnimations()) fn(*a);
}

template <class F>
void ForEachSubSegment(const Segment& segment, F&& fn) {
  for (const auto& sub : segment.SubSegments())
    if (SubSegment* s = sub.Get()) fn(*s);
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* g = object.Get()) g->SetActive(shown);
}

}  // namespace game::kinds

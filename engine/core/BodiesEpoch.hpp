#pragma once

#include <cstdint>

namespace engine::detail {

// Changes whenever something a physics body is made from changes: a transform that carries a
// collider moves, a collider's shape numbers or trigger flag change, or an object changes layer.
// A physics step that finds it unchanged knows at a glance that every body is as it left it.
inline std::uint64_t bodiesEpoch = 0;

// The part of those changes that is not a move: shape numbers, trigger flags and layers. A step
// that finds it unchanged knows that only transforms moved, so it need not visit the colliders.
inline std::uint64_t bodyNumbersEpoch = 0;

// A shape number, trigger flag or layer changed: a change of a body, and not a move.
inline void NoteBodyNumbersChanged() {
  ++bodiesEpoch;
  ++bodyNumbersEpoch;
}

}  // namespace engine::detail

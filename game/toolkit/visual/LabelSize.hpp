#pragma once

namespace game {

// The least height, in pixels of the 540×960 portrait screen, that any label standing in the world
// is drawn at (hit points, hit numbers, health bars): far down the path a label grows to it
// instead of shrinking into an unreadable smudge.
inline constexpr float kMinLabelPixels = 13;

}  // namespace game

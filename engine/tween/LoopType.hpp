#pragma once

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType {
  Restart = 0,      // from the start value again
  Yoyo = 1,         // back and forth
  Incremental = 2,  // each loop continues from where the last one ended
};

// How a rotation tween reads its end value.
enum class RotateMode {
  Fast = 0,           // to the end angles along the shortest way on each axis
  FastBeyond360 = 1,  // to the end angles, whole turns included
  WorldAxisAdd = 2,   // adds the angles around the world axes
  LocalAxisAdd = 3,   // adds the angles around the object's own axes
};

}  // namespace engine

#pragma once

#include "engine/backend/DesktopWindow.hpp"

namespace testing_window {

// The game's portrait window at a fixed 1/60 s step, without vsync, over the game's assets.
inline engine::WindowOptions Options() {
  engine::WindowOptions o;
  o.width = 540;
  o.height = 960;
  o.vsync = false;
  o.fixedStep = 1.0f / 60;
  o.systemPointer = false;
  o.assetsRoot = COILFIRE_SOURCE_DIR "/assets";
  return o;
}

}  // namespace testing_window

#pragma once

#include <algorithm>

#include "engine/core/Rect.hpp"

namespace engine {

// The size of the game's view in pixels (the window backend sets it; headless runs keep the
// portrait default). Pixel coordinates have their origin at the bottom-left corner.
struct Screen {
  static int width() { return Size().w; }
  static int height() { return Size().h; }
  static float dpi() { return Size().dpi; }
  static void SetSize(int w, int h) {
    Size().w = w > 0 ? w : 1;
    Size().h = h > 0 ? h : 1;
  }

  // The part of the screen that no notch, rounded corner or system bar covers, in pixels. A
  // desktop window answers the whole window; tests set insets to stand in for a phone's.
  static Rect safeArea() {
    const State& s = Size();
    const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
    const float left = std::clamp(s.insetLeft, 0.0f, w), right = std::clamp(s.insetRight, 0.0f, w - left);
    const float bottom = std::clamp(s.insetBottom, 0.0f, h), top = std::clamp(s.insetTop, 0.0f, h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
  }
  static void SetSafeAreaInsets(float left, float right, float top, float bottom) {
    State& s = Size();
    s.insetLeft = left;
    s.insetRight = right;
    s.insetTop = top;
    s.insetBottom = bottom;
  }

 private:
  struct State {
    int w = 540;
    int h = 960;
    float dpi = 96;
    float insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
  };
  static State& Size() {
    static State s;
    return s;
  }
};

}  // namespace engine

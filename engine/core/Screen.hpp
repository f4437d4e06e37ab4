#pragma once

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

 private:
  struct State {
    int w = 540;
    int h = 960;
    float dpi = 96;
  };
  static State& Size() {
    static State s;
    return s;
  }
};

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class DebugPanel;

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Coilfire";
  bool vsync = true;
  bool hidden = false;
  // Steps the world by this fixed time each frame instead of the real frame time (tests).
  float fixedStep = 0;
  // Longest frame the world is stepped by, so a stall does not teleport the game.
  float maxStep = 1.0f / 15.0f;
  // Off, only the Inject* mouse events reach the game: tests sharing one X display would
  // otherwise feel the system pointer whenever a window appears under it.
  bool systemPointer = true;
  std::string assetsRoot;
};

// The desktop window: draws the world through its active camera with the canvases on top,
// turns mouse, touch and keys into the engine's input and plays its sounds. Only this folder
// and app/ talk to SDL.
class DesktopWindow {
 public:
  // Whether a window can be opened here; when not, why (for example no display).
  static bool DisplayAvailable(std::string* why);

  DesktopWindow(World& world, WindowOptions options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool ok() const;
  const std::string& error() const;

  // One frame: window events, a world step, drawing and presenting. False once the window was
  // asked to close.
  bool Frame();
  // Draws the current state without stepping the world.
  void Draw();
  // The picture as drawn (the GL frame), a PNG of the drawable's size.
  bool SaveScreenshot(const std::string& pngPath);
  // Reads one pixel of the frame, drawn again for it (x from the left, y from the top, in
  // drawable pixels).
  bool ReadPixel(int x, int y, unsigned char rgba[4]);
  // RGBA bytes of a block of the frame, row by row from the top; empty on failure.
  std::vector<unsigned char> ReadPixels(int x, int y, int w, int h);

  // The size of the drawn picture in pixels (the window's size times the screen's density); it
  // drives the viewport, Screen and so the canvases' scaling.
  int drawableWidth() const;
  int drawableHeight() const;
  // Asks for a new window size (in window units); the window reports the change as it happens.
  void SetWindowSize(int w, int h);
  bool fullscreen() const;

  // Pushes a real window click (press and release) at drawable pixel (x, y) from the top-left.
  void InjectClick(int x, int y);
  void InjectKey(int sdlKeycode);
  // Pushes a real left-button press, drag or release at drawable pixel (x, y) from the top-left.
  void InjectMouseDown(int x, int y);
  void InjectMouseMove(int x, int y);
  void InjectMouseUp(int x, int y);

  // Immediate-mode debug panels drawn on top when the overlay is visible (F1 in development builds).
  static void AddOverlayPanel(std::function<void()> draw);
  void SetOverlayVisible(bool visible);
  bool overlayVisible() const;
  // The debug options panel drawn while the overlay is visible.
  DebugPanel& debugPanel();

  double lastFrameMilliseconds() const;
  bool quitRequested() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

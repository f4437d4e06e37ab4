/*
 * Installs a loop that opens the desktop window, draws frames until a limit is reached or the
 * window ends it, and then saves a screenshot if one was asked for. It returns 1 when there is no
 * display, the window fails or the screenshot cannot be saved, and 0 otherwise.
 */
#include "engine/backend/WindowLoop.hpp"

#include <iostream>

#include "engine/backend/DebugPanel.hpp"
#include "engine/backend/DesktopWindow.hpp"
#include "engine/platform/AppHooks.hpp"
#include "engine/platform/CommandLine.hpp"
#include "engine/platform/Paths.hpp"

namespace engine {

namespace {
// Frames drawn before a screenshot when --frames is not given.
constexpr int kScreenshotFrames = 60;
}  // namespace

void InstallDesktopWindowLoop() {
  AppHooks::SetWindowLoop([](World& world, const CommandLineOptions& options) -> int {
    std::string why;
    if (!DesktopWindow::DisplayAvailable(&why)) {
      std::cerr << "coilfire: cannot open a window: " << why << "; run with --headless instead\n";
      return 1;
    }
    WindowOptions wo;
    wo.assetsRoot = Paths::Assets().string();
    // A screenshot run need not wait for the display's refresh between frames.
    if (options.screenshot) wo.vsync = false;
    DesktopWindow window(world, wo);
    if (!window.ok()) {
      std::cerr << "coilfire: " << window.error() << "; run with --headless instead\n";
      return 1;
    }
    if (options.debugPanel) {
#ifdef COILFIRE_DEVELOPMENT_BUILD
      window.SetOverlayVisible(true);
      if (options.debugCategory) window.debugPanel().SelectCategory(*options.debugCategory);
#else
      std::cerr << "coilfire: --debug-panel needs a development build; the panel stays closed\n";
#endif
    }
    // An explicit frame count wins, even with a screenshot; -1 means no limit, so the loop runs
    // until Frame returns false.
    const int frames = options.frames.value_or(options.screenshot ? kScreenshotFrames : -1);
    for (int i = 0; frames < 0 || i < frames; ++i)
      if (!window.Frame()) break;
    if (options.screenshot && !window.SaveScreenshot(options.screenshot->string())) return 1;
    return 0;
  });
}

}  // namespace engine

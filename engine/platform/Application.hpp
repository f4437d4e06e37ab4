#pragma once

#include <string>

namespace engine {

// Values for Application::SetSleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// Facts and settings of the running application. The window backend reads targetFrameRate and
// sleepTimeout; headless runs step at the fixed 1/60 s whatever they say.
class Application {
 public:
  static bool isDevelopmentBuild();
  static std::string version();
  // "Linux" on the desktop.
  static std::string platformName();
  static bool isMobilePlatform() { return false; }

  // Frames per second the window loop aims for; 60 unless set. A value of 0 or below means "as
  // fast as the display allows" (vertical sync).
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // SleepTimeout::NeverSleep keeps the screen on while the game runs.
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
};

}  // namespace engine

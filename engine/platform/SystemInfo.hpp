#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the device is: real values where Linux has them.
class SystemInfo {
 public:
  // The name the window backend reports for its renderer; before that (and headless) the
  // environment variable COILFIRE_GRAPHICS_DEVICE, else "software".
  static std::string graphicsDeviceName();
  static void SetGraphicsDeviceName(std::string name);

  // Installed memory in megabytes (MemTotal of /proc/meminfo); 0 when unknown.
  static int systemMemorySize();
  static int processorCount();
  // Desktops have no vibration motor.
  static bool supportsVibration() { return false; }
  // Kernel name and release, for example "Linux 6.1.0".
  static std::string operatingSystem();

  // MemTotal of a /proc/meminfo text, in megabytes.
  static std::optional<int> ParseMemTotalMegabytes(std::string_view meminfo);
};

}  // namespace engine

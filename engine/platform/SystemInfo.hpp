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
  // The graphics API and driver version the window backend reports; "none" before a window.
  static std::string graphicsDeviceVersion();
  static void SetGraphicsDeviceVersion(std::string version);

  // Installed memory in megabytes (MemTotal of /proc/meminfo); 0 when unknown.
  static int systemMemorySize();
  static int processorCount();
  // The processor's model name ("model name" of /proc/cpuinfo); "unknown" when there is none.
  static std::string processorType();
  // Desktops have no vibration motor.
  static bool supportsVibration() { return false; }
  // Kernel name and release, for example "Linux 6.1.0".
  static std::string operatingSystem();

  // MemTotal of a /proc/meminfo text, in megabytes.
  static std::optional<int> ParseMemTotalMegabytes(std::string_view meminfo);
  // The first "model name" (or "Model", as some ARM kernels write it) of a /proc/cpuinfo text.
  static std::optional<std::string> ParseProcessorName(std::string_view cpuinfo);
};

}  // namespace engine

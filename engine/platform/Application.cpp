/*
 * Reports build facts fixed by compile-time macros and keeps two run-time settings in one
 * process-wide struct.
 */
#include "engine/platform/Application.hpp"

namespace engine {
namespace {

struct Settings {
  int targetFrameRate = 60;
  int sleepTimeout = SleepTimeout::SystemSetting;
};

Settings& State() {
  static Settings settings;
  return settings;
}

}  // namespace

bool Application::isDevelopmentBuild() {
#ifdef COILFIRE_DEVELOPMENT_BUILD
  return true;
#else
  return false;
#endif
}

std::string Application::version() {
#ifdef COILFIRE_VERSION
  // The macro must expand to a string literal or something else that converts to std::string.
  return COILFIRE_VERSION;
#else
  return "0.0.0";
#endif
}

std::string Application::platformName() { return "Linux"; }

int Application::targetFrameRate() { return State().targetFrameRate; }
// Only stores the number, with no range check; pacing is up to whoever reads it.
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
int Application::sleepTimeout() { return State().sleepTimeout; }
void Application::SetSleepTimeout(int timeout) { State().sleepTimeout = timeout; }

}  // namespace engine

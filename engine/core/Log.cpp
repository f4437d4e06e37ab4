/*
 * Sends each log line to one place: the innermost living LogCapture, or standard error when there
 * is none. Captures form a stack through g_capture and previous_, and their queries scan the
 * collected lines.
 */
#include "engine/core/Log.hpp"

#include <iostream>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enum.
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (g_capture) {
    g_capture->lines_.push_back({level, std::string(message)});
    return;
  }
  std::cerr << "[" << LevelName(level) << "] " << message << '\n';
}

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
// Puts the outer capture back, so nested captures must end in reverse order of creation.
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.level == level) ++n;
  return n;
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/core/Log.hpp"

namespace game {

// Where the switchable debug logger writes.
class IDebugLoggable {
 public:
  virtual ~IDebugLoggable() = default;
  virtual void Log(const std::string& message) = 0;
  virtual void LogWarning(const std::string& message) = 0;
  virtual void LogError(const std::string& message) = 0;
};

// The platform console.
class ConsoleDebugLogger final : public IDebugLoggable {
 public:
  void Log(const std::string& message) override { engine::Log::Info(message); }
  void LogWarning(const std::string& message) override { engine::Log::Warning(message); }
  void LogError(const std::string& message) override { engine::Log::Error(message); }
};

// The general game log; it writes nothing in the application.
struct GameLogger {
  static void Log(const std::string& /*message*/, const std::string& /*color*/) {}
};

}  // namespace game

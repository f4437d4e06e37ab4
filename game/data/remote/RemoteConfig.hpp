#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"

namespace services {
class IRemoteConfigService;
}

namespace game {

// The holder for a second remote-configuration service, which the game does not start: the boot
// sequence reads RemoteVars only. Kept so that a switch of service has its place ready.
class RemoteConfig {
 public:
  // Where the applied settings came from.
  enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

  struct userAttributes {};
  struct appAttributes {
    int joystickMode = 0;
  };
  struct filterAttributes {
    std::vector<std::string> key;
    std::vector<std::string> type;
    std::vector<std::string> schemaId;
  };

  static const std::string& AssignmentId() { return assignmentId_; }
  static int JoystickMode() { return joystickMode_; }

  // Fetches from the service and applies what it answers.
  static engine::Task<void> Init(services::IRemoteConfigService& service);
  // Takes "JoystickMode" (1 when absent) and the assignment id from a fetch's answer.
  static void ApplyRemoteConfig(ConfigOrigin origin, const nlohmann::json& appConfig, const std::string& assignmentId);

 private:
  static inline std::string assignmentId_;
  static inline int joystickMode_ = 0;
};

}  // namespace game

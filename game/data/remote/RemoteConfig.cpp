/*
 * Waits for a fetch, gathers the service's values into a JSON object and applies them to the
 * static fields behind the getters. A fetch without success is applied too, with origin Default.
 */
#include "game/data/remote/RemoteConfig.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/Log.hpp"
#include "services/remote/IRemoteConfigService.hpp"

namespace game {

engine::Task<void> RemoteConfig::Init(services::IRemoteConfigService& service) {
  services::OperationPtr fetch = service.Fetch(0);
  // A null operation skips the wait. The lambda holds its own copy of the pointer for as long as
  // the wait lasts.
  if (fetch) co_await engine::WaitUntil([fetch] { return fetch->done(); });
  const bool fetched = service.LastFetchStatus() == services::FetchStatus::Success;
  nlohmann::json app = nlohmann::json::object();
  // The cast makes 2.0 the JSON integer 2; kept as a double, it would fail the integer check in
  // ApplyRemoteConfig and become 1.
  if (auto mode = service.GetDouble("JoystickMode")) app["JoystickMode"] = static_cast<int>(*mode);
  ApplyRemoteConfig(fetched ? ConfigOrigin::Remote : ConfigOrigin::Default, app,
                    service.GetString("assignmentId").value_or(""));
}

void RemoteConfig::ApplyRemoteConfig(ConfigOrigin origin, const nlohmann::json& appConfig,
                                     const std::string& assignmentId) {
  // The origin only selects the log line; the values are applied the same way for each.
  switch (origin) {
    case ConfigOrigin::Default:
      engine::Log::Info("No settings loaded this session and no local cache file exists; using default values.");
      break;
    case ConfigOrigin::Cached:
      engine::Log::Info("No settings loaded this session; using cached values from a previous session.");
      break;
    case ConfigOrigin::Remote:
      engine::Log::Info("New settings loaded this session; update values accordingly.");
      break;
  }
  const auto mode = appConfig.find("JoystickMode");
  joystickMode_ = mode != appConfig.end() && mode->is_number_integer() ? mode->get<int>() : 1;
  assignmentId_ = assignmentId;
}

}  // namespace game

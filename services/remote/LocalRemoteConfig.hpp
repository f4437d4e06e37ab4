#pragma once

#include <filesystem>

#include "services/remote/IRemoteConfigService.hpp"

namespace services {

// Remote configuration from "remote-config.json" in the data directory, read at each fetch as if
// fetched from a server (a JSON object of key to value), after a short simulated delay. Without
// the file the fetch fails as it would offline, and reads give the defaults.
class LocalRemoteConfig final : public IRemoteConfigService {
 public:
  static constexpr const char* kFileName = "remote-config.json";
  static constexpr double kSimulatedDelaySeconds = 0.25;

  LocalRemoteConfig();
  explicit LocalRemoteConfig(std::filesystem::path file) : file_(std::move(file)) {}

  OperationPtr SetDefaults(const nlohmann::json& defaults) override;
  OperationPtr Fetch(double cacheExpirationSeconds) override;
  FetchStatus LastFetchStatus() const override { return status_; }
  OperationPtr Activate() override;
  std::optional<nlohmann::json> GetValue(std::string_view key) const override;

 private:
  std::filesystem::path file_;
  nlohmann::json defaults_ = nlohmann::json::object();
  nlohmann::json fetched_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  FetchStatus status_ = FetchStatus::NoFetchYet;
};

}  // namespace services

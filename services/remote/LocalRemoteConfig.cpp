/*
 * Serves configuration values from a local file through three JSON objects. Fetch parses the file
 * into fetched_, Activate copies that to active_, and GetValue looks in active_ before defaults_.
 * Fetched values therefore stay invisible to reads until Activate is called.
 */
#include "services/remote/LocalRemoteConfig.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/platform/DataDirectory.hpp"

namespace services {

LocalRemoteConfig::LocalRemoteConfig() {
  const std::filesystem::path dir = engine::DataDirectory::Resolve();
  // Without a data directory file_ stays empty, which Fetch treats like a missing file.
  if (!dir.empty()) file_ = dir / kFileName;
}

OperationPtr LocalRemoteConfig::SetDefaults(const nlohmann::json& defaults) {
  if (defaults.is_object()) defaults_ = defaults;
  return ServiceOperation::Completed(defaults.is_object(), defaults.is_object() ? "" : "defaults must be an object");
}

// The file is read and the status set during this call; the delay applies to the returned
// operation alone. The cache age is ignored. A failure leaves fetched_ as it was, so a later
// Activate still applies the last good values.
OperationPtr LocalRemoteConfig::Fetch(double /*cacheExpirationSeconds*/) {
  std::error_code ec;
  if (file_.empty() || !std::filesystem::exists(file_, ec)) {
    status_ = FetchStatus::Failure;
    return ServiceOperation::After(kSimulatedDelaySeconds, false, "no remote configuration (offline)");
  }
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text yields a discarded value, tested next.
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Warning("remote configuration: ", file_.string(),
                         " is not a JSON object of key to value; the game keeps its defaults");
    status_ = FetchStatus::Failure;
    return ServiceOperation::After(kSimulatedDelaySeconds, false, "bad remote configuration");
  }
  fetched_ = std::move(parsed);
  status_ = FetchStatus::Success;
  return ServiceOperation::After(kSimulatedDelaySeconds, true);
}

OperationPtr LocalRemoteConfig::Activate() {
  active_ = fetched_;
  return ServiceOperation::Completed(true);
}

std::optional<nlohmann::json> LocalRemoteConfig::GetValue(std::string_view key) const {
  const std::string k(key);
  if (auto it = active_.find(k); it != active_.end()) return *it;
  if (auto it = defaults_.find(k); it != defaults_.end()) return *it;
  return std::nullopt;
}

}  // namespace services

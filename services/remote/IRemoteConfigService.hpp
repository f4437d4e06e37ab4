#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "services/ServiceOperation.hpp"

namespace services {

enum class FetchStatus { NoFetchYet = 0, Success = 1, Failure = 2 };

// Remote configuration: defaults, a fetch with a cache age, activation and typed reads.
class IRemoteConfigService {
 public:
  virtual ~IRemoteConfigService() = default;
  // An object of key to value (bool, number or text).
  virtual OperationPtr SetDefaults(const nlohmann::json& defaults) = 0;
  virtual OperationPtr Fetch(double cacheExpirationSeconds) = 0;
  virtual FetchStatus LastFetchStatus() const = 0;
  // Makes the last fetched values the ones read.
  virtual OperationPtr Activate() = 0;
  // The activated value of the key, else its default, else nothing.
  virtual std::optional<nlohmann::json> GetValue(std::string_view key) const = 0;

  // Typed reads of GetValue: nothing when the key has no value or the value has no such reading.
  std::optional<bool> GetBool(std::string_view key) const;
  std::optional<double> GetDouble(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;
};

}  // namespace services

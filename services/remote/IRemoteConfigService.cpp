/*
 * Converts the loosely typed JSON that GetValue returns into a bool, a double or text. Each reader
 * looks the key up once, tests the value's JSON type and converts what it can, and gives nothing
 * when the key has no value.
 */
#include "services/remote/IRemoteConfigService.hpp"

#include "engine/platform/Culture.hpp"

namespace services {

std::optional<bool> IRemoteConfigService::GetBool(std::string_view key) const {
  auto v = GetValue(key);
  if (!v) return std::nullopt;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_string()) {
    // Other spellings, such as "yes" or "TRUE", fall through and give nothing.
    const std::string s = v->get<std::string>();
    if (s == "true" || s == "True" || s == "1") return true;
    if (s == "false" || s == "False" || s == "0") return false;
  }
  return std::nullopt;
}

std::optional<double> IRemoteConfigService::GetDouble(std::string_view key) const {
  auto v = GetValue(key);
  if (!v) return std::nullopt;
  if (v->is_number()) return v->get<double>();
  if (v->is_boolean()) return v->get<bool>() ? 1.0 : 0.0;
  if (v->is_string()) return engine::Culture::ParseDouble(v->get<std::string>());
  return std::nullopt;
}

std::optional<std::string> IRemoteConfigService::GetString(std::string_view key) const {
  auto v = GetValue(key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_boolean()) return std::string(v->get<bool>() ? "true" : "false");
  // Tested before is_number, which also holds for integers and would send them through the double
  // formatter.
  if (v->is_number_integer()) return engine::Culture::FormatInt(v->get<long long>());
  if (v->is_number()) return engine::Culture::FormatDouble(v->get<double>());
  // Objects, arrays and null come back as their JSON text.
  return v->dump();
}

}  // namespace services

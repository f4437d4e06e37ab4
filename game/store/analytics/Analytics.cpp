/*
 * Starts the parameterised analytics service and creates the identifier that marks an install.
 * UserInstall draws it from NewGuid, sends it as an event and returns the same text to the caller.
 */
#include <cstdio>
#include <random>

#include "engine/core/Log.hpp"
#include "game/store/adverts/BidNetworkManager.hpp"
#include "game/store/analytics/CustomEventsAdapt.hpp"
#include "game/store/analytics/ParamEventsAdapt.hpp"
#include "services/Services.hpp"

namespace game {

void ParamEventsAdapt::Init() { services::Services::Analytics().Initialize("params"); }

std::string CustomEventsAdapt::NewGuid() {
  static std::random_device device;
  // Two draws fill the 64-bit seed, one for each half. The generator is static, so it is seeded
  // once and later calls continue its sequence.
  static std::mt19937_64 bits(device() ^ (static_cast<std::uint64_t>(device()) << 32));
  std::uint64_t a = bits(), b = bits();
  // A version-4 identifier.
  a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
  b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  // 32 digits, 4 hyphens and the terminating zero.
  char out[37];
  std::snprintf(out, sizeof out, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return out;
}

std::string CustomEventsAdapt::UserInstall() {
  std::string id = NewGuid();
  services::AnalyticsEvent e{"events", "user_install", {}};
  e.params["value"] = id;
  services::Services::Analytics().Send(e);
  return id;
}

void BidNetworkManager::Init() {
  initialized_ = true;
  engine::Log::Info("secondary advert network: initialised (testing and logging on)");
}

}  // namespace game

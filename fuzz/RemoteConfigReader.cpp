#include "engine/core/Log.hpp"
#include "fuzz/FuzzTargets.hpp"
#include "fuzz/Scratch.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "services/remote/LocalRemoteConfig.hpp"

namespace fuzz {

// The bytes as the remote configuration file: fetched, activated and read into the game's remote
// values, as the boot sequence does. Whatever the file holds, the values read must be ones the
// game can use.
int RemoteConfigReader(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  GameWorld();
  const std::filesystem::path file = ScratchDirectory() / services::LocalRemoteConfig::kFileName;
  WriteBytes(file, data, size);

  game::RemoteVars::ResetForNewRun();
  game::RemoteVars::EnsureDefaults();
  const std::string balanceBefore = game::RemoteVars::balanceType;
  services::LocalRemoteConfig remote(file);
  remote.SetDefaults(nlohmann::json::object());
  remote.Fetch(0);
  if (remote.LastFetchStatus() != services::FetchStatus::Success) {
    if (remote.GetValue(game::RemoteVars::BALANCE_TYPE)) Fail("remote config", "a failed fetch gave values");
    return 0;
  }
  remote.Activate();
  game::RemoteVars::ReadValues(remote);
  if (!remote.GetValue(game::RemoteVars::BALANCE_TYPE) && game::RemoteVars::balanceType != balanceBefore)
    Fail("remote config", "the balance type changed without a value for it");
  return 0;
}

}  // namespace fuzz

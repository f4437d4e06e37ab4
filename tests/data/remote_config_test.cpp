// The second remote-configuration holder: what it takes from a fetch's answer.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/data/remote/RemoteConfig.hpp"

namespace {

using game::RemoteConfig;

// Pairs an origin with the log text expected for it.
struct OriginRow {
  RemoteConfig::ConfigOrigin origin;
  const char* message;
};

class RemoteConfigTest : public ::testing::TestWithParam<OriginRow> {};

TEST_P(RemoteConfigTest, EachOriginIsReportedAndTheValuesAreTaken) {
  engine::LogCapture log;
  // The origin only selects the message: the values are taken even when it is Default or Cached.
  // Mode 3 differs from the fallback of 1, so a value that was ignored would show.
  RemoteConfig::ApplyRemoteConfig(GetParam().origin, {{"JoystickMode", 3}}, "assignment-7");
  EXPECT_TRUE(log.Contains(GetParam().message));
  EXPECT_EQ(RemoteConfig::JoystickMode(), 3);
  EXPECT_EQ(RemoteConfig::AssignmentId(), "assignment-7");
}

INSTANTIATE_TEST_SUITE_P(
    Origins, RemoteConfigTest,
    ::testing::Values(
        OriginRow{RemoteConfig::ConfigOrigin::Default,
                  "No settings loaded this session and no local cache file exists; using default values."},
        OriginRow{RemoteConfig::ConfigOrigin::Cached,
                  "No settings loaded this session; using cached values from a previous session."},
        OriginRow{RemoteConfig::ConfigOrigin::Remote, "New settings loaded this session; update values accordingly."}));

// The values are static, so an earlier test may have left mode 3 behind. An answer without the key
// must set the mode back to 1 and not keep the old one.
TEST(RemoteConfigDefaults, AnAnswerWithoutAJoystickModeGivesModeOne) {
  RemoteConfig::ApplyRemoteConfig(RemoteConfig::ConfigOrigin::Remote, nlohmann::json::object(), "");
  EXPECT_EQ(RemoteConfig::JoystickMode(), 1);
}

}  // namespace

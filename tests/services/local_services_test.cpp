/*
 * Checks the file-backed analytics, remote configuration and notification services against real
 * files in a temporary directory. Each test writes or reads the files itself, and two of them
 * build a second service on the same path to show what outlives the first. Remote fetches complete
 * as the world steps frames, so their tests advance it before reading a result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "services/analytics/JsonLinesAnalytics.hpp"
#include "services/notifications/INotificationService.hpp"
#include "services/remote/LocalRemoteConfig.hpp"

namespace {

class LocalServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time in separate
    // processes from sharing, or deleting, each other's files.
    dir = std::filesystem::temp_directory_path() / ("coilfire-services-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    // A line that is not valid JSON makes parse throw, which fails the calling test, so reading
    // the file also checks its format.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::filesystem::path dir;
};

TEST_F(LocalServicesTest, AnalyticsAppendOneJsonLinePerEvent) {
  {
    // The inner scope destroys the first writer before the second opens the same path. Its three
    // events must still be there, with the fourth appended after them.
    services::JsonLinesAnalytics analytics(dir / "analytics.jsonl");
    analytics.Initialize("events");
    services::AnalyticsEvent e{"events", "level_start", {}};
    e.params["Level"] = "3";
    analytics.Send(e);
    analytics.TrackEvent("level_complete_3");
  }
  services::JsonLinesAnalytics again(dir / "analytics.jsonl");
  again.Send({"publisher", "game_start", {}});
  const auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], nlohmann::json({{"service", "events"}, {"event", "initialize"}}));
  EXPECT_EQ(lines[1]["params"]["Level"], "3");
  // Whole-object equality also proves that TrackEvent writes no "params" key, unlike Send, whose
  // empty params still appear as an object.
  EXPECT_EQ(lines[2], nlohmann::json({{"service", "attribution"}, {"event", "level_complete_3"}}));
  EXPECT_TRUE(lines[3]["params"].is_object());
}

TEST_F(LocalServicesTest, RemoteConfigReadsItsFileAsIfFetchedAfterADelay) {
  engine::World world;
  services::LocalRemoteConfig remote(dir / "remote-config.json");
  ASSERT_TRUE(remote.SetDefaults({{"has_bats", true}, {"balance_type", "standard"}})->succeeded());

  // The file does not exist yet, so this fetch has to finish as a failure and leave the defaults
  // readable.
  auto offline = remote.Fetch(0);
  world.StepFrames(30);
  EXPECT_TRUE(offline->done());
  EXPECT_FALSE(offline->succeeded());
  EXPECT_EQ(remote.LastFetchStatus(), services::FetchStatus::Failure);
  EXPECT_EQ(remote.GetString("balance_type"), "standard");

  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // Fetch is called. "4.9" is a string on purpose: GetDouble has to convert it.
  std::ofstream(dir / "remote-config.json") << R"({"balance_type": "harder_25", "interstitial_starting_level": "4.9"})";
  auto online = remote.Fetch(0);
  EXPECT_FALSE(online->done());  // a fetch takes a moment
  world.StepFrames(30);
  ASSERT_TRUE(online->succeeded());
  EXPECT_EQ(remote.GetString("balance_type"), "standard");  // not active before Activate
  remote.Activate();
  EXPECT_EQ(remote.GetString("balance_type"), "harder_25");
  EXPECT_EQ(remote.GetDouble("interstitial_starting_level"), 4.9);
  // The fetched file has no "has_bats", so the default must still show through after Activate.
  EXPECT_EQ(remote.GetBool("has_bats"), true);
  EXPECT_FALSE(remote.GetValue("missing").has_value());

  std::ofstream(dir / "remote-config.json") << "[not an object";
  auto bad = remote.Fetch(0);
  world.StepFrames(30);
  EXPECT_FALSE(bad->succeeded());
}

TEST_F(LocalServicesTest, StoredNotificationsAreRangeCheckedOnReading) {
  const auto file = dir / "notifications.json";
  // Each bad entry breaks one rule. 1e30 does not fit an int, 1e300 is too large for a time,
  // 4294967296 is 2^32 and would become 0 if cut to 32 bits, and an identifier of 12 is not a
  // string. 2147483647 is the largest 32-bit int and has to be kept.
  std::ofstream(file) << R"({"channels": [{"id": "default_channel", "importance": 1e12}, {"id": 5}],
    "notifications": [
      {"number": 2147483647, "identifier": "last", "fireTime": 1798273805, "repeatSeconds": 86400},
      {"number": 1e30, "identifier": "huge"},
      {"number": -4, "identifier": "negative"},
      {"number": 3, "identifier": "far", "fireTime": 1e300},
      {"number": 4, "identifier": "forever", "repeatSeconds": 4294967296},
      {"number": 5, "identifier": "late", "repeatSeconds": -1},
      {"number": 6, "identifier": 12},
      {"number": 7, "identifier": "fine", "title": "Come back"}
    ]})";
  // Created before the service, whose reports on the file are counted below.
  engine::LogCapture log;
  services::FileNotificationService service(file);
  std::vector<std::string> kept;
  for (const auto& n : service.Scheduled()) kept.push_back(n.identifier);
  EXPECT_EQ(kept, (std::vector<std::string>{"last", "fine"}));
  EXPECT_EQ(service.Scheduled()[0].repeatSeconds, 86400);
  EXPECT_EQ(service.Scheduled()[1].title, "Come back");
  ASSERT_EQ(service.channels().size(), 0u) << "a channel with an out-of-range importance or no id is dropped";
  int reports = 0;
  for (const auto& line : log.Lines()) reports += line.text.find(file.string()) != std::string::npos;
  // Two channels and six notifications are dropped, with one log line naming the file for each: 2
  // + 6 = 8.
  EXPECT_EQ(reports, 8);

  // The largest number is taken: the next one is still a valid, unused number.
  services::ScheduledNotification n;
  n.identifier = "next";
  // Counting on from the largest stored number would overflow. The same notification is scheduled
  // twice to show that each call gets its own number.
  const int first = service.Schedule(n);
  const int second = service.Schedule(n);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_NE(first, 7);
  EXPECT_NE(second, 7);
  EXPECT_NE(first, 2147483647);
  services::FileNotificationService again(file);
  // The two entries kept from the file plus the two just scheduled.
  EXPECT_EQ(again.Scheduled().size(), 4u);
}

}  // namespace

/*
 * Checks the notification assets, the file-backed notification service and the play-time counter.
 * A notification asset schedules through a service asset that must be initialised first, and the
 * service passes the request to a recording notifier. The fixture keeps that notifier and the
 * preferences across NewRun while world and assets are replaced, so the id stored in the
 * preferences is what lets a later run cancel an earlier schedule. The play-time test swaps a
 * static clock for a local variable and has to put it back at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/data/notifications/Notifications.hpp"
#include "game/data/playtime/StaticGameManager.hpp"
#include "services/fakes/RecordingServices.hpp"

using game::NotificationServiceSO;
using game::NotificationSO;

namespace {

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cast hands over the interface type, yet both pointers share one object, so the tests can
    // read what the service recorded.
    services::Services::Install(std::static_pointer_cast<services::INotificationService>(notifier));
    NewRun();
  }
  // A new run: fresh assets (the service forgets its platform); the notifier keeps its schedule.
  void NewRun() {
    // The old world is destroyed before the new one is built; assigning the new one directly would
    // let both exist for a moment.
    world.reset();
    world = std::make_unique<engine::World>();
    service = engine::Resources::Load<NotificationServiceSO>("NotificationServiceSO");
    comeBack = engine::Resources::Load<NotificationSO>("ComeBack");
    // A fatal failure here during SetUp keeps the test body from running with null pointers.
    ASSERT_NE(service, nullptr);
    ASSERT_NE(comeBack, nullptr);
  }

  // The order of these members matters: they are destroyed in reverse, so the world goes first,
  // while the notifier, the preferences and the installed services still exist.
  services::ScopedServices scoped;
  engine::ScopedPreferenceStore prefs{nullptr};
  std::shared_ptr<services::RecordingNotifications> notifier = std::make_shared<services::RecordingNotifications>();
  std::unique_ptr<engine::World> world;
  // Not owned here. NewRun fetches both pointers again, so a copy taken before it must not be used
  // afterwards.
  NotificationServiceSO* service = nullptr;
  NotificationSO* comeBack = nullptr;
};

TEST_F(NotificationTest, ScheduleStoresTheIdUnderThePascalCaseKeyOnceAndCancelRemovesIt) {
  service->Initialize();
  ASSERT_EQ(notifier->channels.size(), 1u);
  EXPECT_EQ(notifier->channels[0].id, "default_channel");
  EXPECT_EQ(notifier->channels[0].name, "Default Channel");
  EXPECT_EQ(notifier->channels[0].importance, 3);
  EXPECT_EQ(notifier->permissionRequests, 1);

  comeBack->Schedule();
  comeBack->Schedule();  // already scheduled: nothing
  ASSERT_EQ(notifier->scheduled.size(), 1u);
  EXPECT_EQ(comeBack->NotificationKeyFormatted(), "ComeBack");
  // The preference holds the same identifier as the notifier's entry, which is what a cancel needs
  // to find it again.
  EXPECT_EQ(engine::PlayerPrefs::GetString("ComeBack"), notifier->scheduled[0].identifier);
  EXPECT_EQ(notifier->scheduled[0].channel, "default_channel");
  // One day: 24 * 60 * 60 = 86400 seconds.
  EXPECT_EQ(notifier->scheduled[0].repeatSeconds, 86400);
  // The fire time counts in the same ticks as the clock; the 5 allows for the time between
  // scheduling and this check.
  EXPECT_NEAR(static_cast<double>(notifier->scheduled[0].fireTime - engine::Culture::Now().time_since_epoch().count()),
              86400, 5);

  comeBack->Cancel();
  EXPECT_FALSE(comeBack->IsScheduled());
  EXPECT_TRUE(notifier->scheduled.empty());
}

TEST_F(NotificationTest, WithoutAnInitialisedServiceNothingCountsAsScheduled) {
  comeBack->Schedule();
  EXPECT_FALSE(comeBack->IsScheduled());
  EXPECT_TRUE(notifier->scheduled.empty());

  // Has a key and a service but no other content, so the refusal below is not due to a missing
  // initialisation.
  NotificationSO empty;
  empty.notificationKey = "empty";
  empty.notificationService = engine::AssetRef<NotificationServiceSO>(service);
  service->Initialize();
  empty.Schedule();
  EXPECT_FALSE(empty.IsScheduled());
  EXPECT_TRUE(notifier->scheduled.empty());
}

TEST_F(NotificationTest, ANotificationFromTheLastRunIsCancelledOnceTheNotifierIsReachable) {
  service->Initialize();
  comeBack->Schedule();
  // Copied before the new run, as this is the id the later cancel has to pass on.
  const std::string id = engine::PlayerPrefs::GetString("ComeBack");

  NewRun();
  comeBack->Cancel();  // created before the initialiser started: nothing to reach yet
  // A cancel that cannot reach the notifier keeps the stored id; dropping it would leave the
  // notification pending with nothing able to name it.
  EXPECT_TRUE(comeBack->IsScheduled());
  service->Initialize();
  comeBack->Cancel();
  EXPECT_FALSE(comeBack->IsScheduled());
  // Exactly one entry: the early attempt sent nothing.
  EXPECT_EQ(notifier->cancelled, (std::vector<std::string>{id}));
  EXPECT_TRUE(notifier->scheduled.empty());
}

TEST_F(NotificationTest, TheNotifierSchedulesOnPauseAndQuitAndCancelsOnResume) {
  engine::GameObject* g = world->CreateGameObject("Notifications");
  g->AddComponent<game::NotificationInitializer>()->notificationService =
      engine::AssetRef<NotificationServiceSO>(service);
  // This local hides the fixture's member of the same name, hence this->notifier below.
  auto* notifier = g->AddComponent<game::InactivePlayerNotifier>();
  notifier->notificationInactivePlayer.emplace_back(comeBack);
  world->Step();

  world->SetApplicationPaused(true);
  EXPECT_EQ(this->notifier->scheduled.size(), 1u);
  world->SetApplicationPaused(false);
  EXPECT_TRUE(this->notifier->scheduled.empty());
  EXPECT_FALSE(comeBack->IsScheduled());

  world->SetApplicationPaused(true);
  world->Quit();  // a quit after a pause: still one
  // The pause has already scheduled the notification, so scheduling again on quit adds nothing.
  EXPECT_EQ(this->notifier->scheduled.size(), 1u);
}

TEST(FileNotifications, TheScheduleSurvivesANewInstance) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("coilfire-notify-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The scope ends this instance before the next one opens the file, so the second knows only
    // what was written.
    services::FileNotificationService a(dir / "notifications.json");
    a.RegisterChannel({"default_channel", "Default Channel", "General notifications", 3});
    services::ScheduledNotification n;
    n.identifier = "one";
    n.title = "t";
    a.Schedule(n);
    n.identifier = "two";
    a.Schedule(n);
  }
  services::FileNotificationService b(dir / "notifications.json");
  EXPECT_EQ(b.Scheduled().size(), 2u);
  EXPECT_EQ(b.channels().size(), 1u);
  EXPECT_TRUE(b.Cancel("one"));
  EXPECT_FALSE(b.Cancel("one"));
  // Opened while b is still alive, so the cancel must have reached the file at once and not on
  // destruction.
  services::FileNotificationService c(dir / "notifications.json");
  ASSERT_EQ(c.Scheduled().size(), 1u);
  EXPECT_EQ(c.Scheduled()[0].identifier, "two");
  // One entry is left here, so a number derived from the count would repeat 2.
  EXPECT_GT(c.Schedule(services::ScheduledNotification{}), 2);  // numbers are not reused
  std::filesystem::remove_all(dir);
}

// --- play time ---

TEST(PlayTime, OnlyFocusChangesCatchThePlayTimeUp) {
  using game::StaticGameManager;
  engine::World world;
  StaticGameManager::ResetForNewRun();
  double now = 10;
  // The clock is static but refers to a local, so it has to be reset before the test returns.
  StaticGameManager::clock = [&] { return now; };

  EXPECT_EQ(StaticGameManager::OverallPlaytime().count(), 0);  // first use makes the listener
  EXPECT_NE(world.Find("Auto Instantiated Manager"), nullptr);
  now = 200.4;
  world.SetApplicationFocus(false);
  // The clock runs in seconds and the play time in milliseconds: 200.4 becomes 200400. The 10 at
  // first use is not subtracted.
  EXPECT_EQ(StaticGameManager::OverallPlaytime().count(), 200400);
  now = 230;
  // The clock has moved to 230, but without a focus change the total stays where it was.
  EXPECT_EQ(StaticGameManager::OverallPlaytime().count(), 200400);
  now = 260;
  world.SetApplicationFocus(true);
  // Regaining focus catches up to 260 seconds, so the time spent without focus counts as well.
  EXPECT_EQ(StaticGameManager::OverallPlaytime().count(), 260000);
  EXPECT_EQ(StaticGameManager::SessionStoredPlaytime().count(), 260000);
  EXPECT_EQ(StaticGameManager::LevelOverallCount(), 0);

  StaticGameManager::clock = nullptr;
  StaticGameManager::ResetForNewRun();
}

}  // namespace

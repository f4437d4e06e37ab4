/*
 * Boots the game over a temporary data folder and checks which scene it ends in, what it stores
 * and what it reports to the services. BootTest steps a world in this process, with recording
 * fakes as the services, until the loader is idle in Menu or Gameplay. LoaderTest adds a hand-made
 * curtain to time the phases of a scene change. The HeadlessApp tests start the built game as a
 * child process and judge it by its exit code, its output and the files it leaves. Remote values
 * are static, so tests with several cases start each one from a reset state.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DataDirectory.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/DebugOptions.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/scenes/Entry.hpp"
#include "game/scenes/GameScenes.hpp"
#include "services/fakes/RecordingServices.hpp"
#include "tests/data/SaveFixture.hpp"

using game::Entry;
using game::GameScenes;
using game::RemoteVars;
using game::SceneLoader;

namespace {

// The game's real build list over a temporary store, with recording fakes for the services.
class BootTest : public testing_data::SaveFixture {
 public:
  void SetUp() override {
    SaveFixture::SetUp();
    engine::DataDirectory::SetOverride(dir);
    InstallFakes();
    GameScenes::Register(*world);
  }
  void TearDown() override {
    SaveFixture::TearDown();
    engine::DataDirectory::SetOverride({});
  }
  void InstallFakes() {
    // One recorder serves as both analytics and attribution, so Count and Find see the events sent
    // to either.
    services::Services::Install(std::static_pointer_cast<services::IAnalyticsService>(analytics));
    services::Services::Install(std::static_pointer_cast<services::IAttributionService>(analytics));
    services::Services::Install(std::static_pointer_cast<services::IRemoteConfigService>(remote));
    services::Services::Install(std::static_pointer_cast<services::IGameServices>(gameServices));
  }
  std::string Active() { return world->scenes().GetActiveScene().name; }
  // Steps until the condition holds; false after maxFrames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
    // The condition is tested before each step, so one that already holds costs no frame, and one
    // with side effects runs once per frame.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world->Step();
    }
    // The last step may have met the condition, so it is tested once more before the failure is
    // reported with the state the boot got stuck in.
    if (!done()) {
      SceneLoader* l = SceneLoader::Instance();
      auto* e = world->FindObjectOfType<Entry>();
      ADD_FAILURE() << "active " << Active() << " loader " << (l ? (l->isLoading() ? "loading" : "idle") : "none")
                    << " entry " << (e ? (e->startSequenceDone() ? "done" : "running") : "none")
                    << " t=" << world->time().time;
    }
    return done();
  }
  bool Settled() {
    SceneLoader* loader = SceneLoader::Instance();
    // A new scene becomes active while the curtain is still to open, so its name alone is not
    // enough; the loader must have finished too. A missing loader counts as not settled.
    return (Active() == "Menu" || Active() == "Gameplay") && loader && !loader->isLoading();
  }
  void StoreStageLevel(int level) {
    // Loading first gives the save a full set of records, of which just the stage level is
    // changed.
    game::ProgressService::LoadAllProgress();
    record<game::StageData>().stageLevel = level;
    ASSERT_TRUE(game::ProgressService::SaveAllProgress());
  }

  services::ScopedServices scoped;
  std::shared_ptr<services::RecordingAnalytics> analytics = std::make_shared<services::RecordingAnalytics>();
  std::shared_ptr<services::FakeRemoteConfig> remote = std::make_shared<services::FakeRemoteConfig>();
  std::shared_ptr<services::FakeGameServices> gameServices = std::make_shared<services::FakeGameServices>();
};

TEST_F(BootTest, AFirstLaunchGoesThroughSplashAndEntryToGameplayAndStoresTheInstallId) {
  ASSERT_TRUE(world->scenes().LoadSceneNow(0));
  EXPECT_EQ(Active(), "Splash");
  ASSERT_TRUE(StepUntil([&] { return Settled(); }));
  EXPECT_EQ(Active(), "Gameplay");
  EXPECT_EQ(GameScenes::Visited(), (std::vector<std::string>{"Splash", "Entry", "Gameplay"}));

  EXPECT_EQ(analytics->Count("user_install"), 1);
  const std::string guid = engine::PlayerPrefs::GetString("guid");
  ASSERT_EQ(guid.size(), 36u) << guid;
  for (std::size_t i = 0; i < guid.size(); ++i) {
    // The text form of a GUID has groups of 8, 4, 4, 4 and 12 hex digits, which puts the hyphens
    // at 8, 13, 18 and 23 and makes 36 characters.
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    EXPECT_TRUE(hyphen ? guid[i] == '-' : std::isxdigit(static_cast<unsigned char>(guid[i])) && !std::isupper(guid[i]))
        << guid;
  }
  EXPECT_EQ(analytics->Find("user_install")->params["value"], guid);
  EXPECT_EQ(gameServices->initializations, (std::vector<std::string>{"production"}));
  EXPECT_EQ(remote->fetches, 1);
  EXPECT_EQ(remote->lastCacheExpiration, 0);
  EXPECT_EQ(analytics->Count("game_start"), 1);
  EXPECT_EQ(analytics->Count("experiment_cohort"), 1);
  // The boot wrote nothing but the install id; the records were saved by the first change, the
  // attempt that the Gameplay scene's stage counts.
  const std::vector<std::string> keys = prefs->store().Keys();
  EXPECT_NE(std::find(keys.begin(), keys.end(), "guid"), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), "stage_data"), keys.end());
  EXPECT_EQ(game::ProgressService::GetProgress<game::StageData>()->attempNum, 1);
}

TEST_F(BootTest, ALaterLaunchWithAStageLevelGoesToMenuWithoutAnInstallReport) {
  StoreStageLevel(3);
  // This is not in GUID form, so finding it unchanged after the boot shows that a stored id is
  // kept and not replaced.
  engine::PlayerPrefs::SetString("guid", "already-there");
  ASSERT_TRUE(world->scenes().LoadSceneNow(1));
  ASSERT_TRUE(StepUntil([&] { return Settled(); }));
  EXPECT_EQ(Active(), "Menu");
  EXPECT_EQ(analytics->Count("user_install"), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetString("guid"), "already-there");
}

TEST_F(BootTest, TheMenusPlayButtonGoesBackToTheCampaign) {
  StoreStageLevel(3);
  engine::PlayerPrefs::SetString("guid", "already-there");
  engine::PlayerPrefs::SetInt("OnboardingGunsCompleted", 1);  // the guns tutorial of this stage is done
  ASSERT_TRUE(world->scenes().LoadSceneNow(1));
  ASSERT_TRUE(StepUntil([&] { return Settled(); }));
  ASSERT_EQ(Active(), "Menu");
  engine::GameObject* play = world->Find("Play");
  ASSERT_NE(play, nullptr);
  play->GetComponent<engine::Button>()->Press();
  // Settled alone already holds in Menu, so the scene name is asked for as well.
  ASSERT_TRUE(StepUntil([&] { return Active() == "Gameplay" && Settled(); }));
}

TEST_F(BootTest, FailingServicesStillReachTheNextSceneAndStoreTheInstallId) {
  struct Case {
    const char* what;
    std::function<void(BootTest&)> arrange;
  } cases[] = {
      {"game services refuse", [](BootTest& t) { t.gameServices->fail = true; }},
      {"game services throw", [](BootTest& t) { t.gameServices->throwOnInitialize = true; }},
      {"remote configuration throws", [](BootTest& t) { t.remote->throwOnDefaults = true; }},
      {"remote configuration breaks in the fetch", [](BootTest& t) { t.remote->throwOnFetch = true; }},
      {"offline", [](BootTest& t) { t.remote->online = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewRun();
    // Without this the install id of the case before would still be stored, and user_install would
    // not be sent again.
    engine::PlayerPrefs::DeleteAll();
    *gameServices = services::FakeGameServices();
    *remote = services::FakeRemoteConfig();
    // The fakes are assigned in place, because the services hold pointers to these same objects.
    // The events are cleared so that the count of 1 below belongs to this case alone. The failure
    // is arranged last, or these resets would undo it.
    analytics->events.clear();
    GameScenes::Register(*world);
    c.arrange(*this);
    engine::LogCapture log;
    ASSERT_TRUE(world->scenes().LoadSceneNow(1));
    ASSERT_TRUE(StepUntil([&] { return Settled(); }));
    EXPECT_EQ(Active(), "Gameplay");
    EXPECT_FALSE(engine::PlayerPrefs::GetString("guid").empty());
    EXPECT_EQ(analytics->Count("user_install"), 1);
  }
}

// Two letters follow the version, the first for balance_type and the second for
// interstitial_enabled. Offline both are f. Online, harder_25 gives c and standard gives a; true
// gives c, while false or a missing value gives a. So harder_25 on its own yields ca.
TEST_F(BootTest, TheVersionTextNamesWhetherRemoteValuesWereActivated) {
  struct Case {
    bool online;
    nlohmann::json server;
    const char* letters;
  } cases[] = {
      {false, nlohmann::json::object(), "ff"},
      {true, {{"balance_type", "harder_25"}, {"interstitial_enabled", true}}, "cc"},
      {true, {{"balance_type", "standard"}, {"interstitial_enabled", false}}, "aa"},
      {true, {{"balance_type", "harder_25"}}, "ca"},
  };
  for (const auto& c : cases) {
    NewRun();
    *remote = services::FakeRemoteConfig();
    remote->online = c.online;
    remote->server = c.server;
    GameScenes::Register(*world);
    ASSERT_TRUE(world->scenes().LoadSceneNow(1));
    ASSERT_TRUE(StepUntil([&] { return Settled(); }));
    EXPECT_EQ(Entry::VersionString(), engine::Application::version() + c.letters) << c.server.dump();
  }
}

// --- remote values ---

class FetchHost : public engine::Behaviour {
 public:
  bool done = false;
  // Runs the fetch as a nested routine and sets done after it has finished, which lets a test step
  // the world until then.
  engine::Routine Run() {
    co_await Nested(RemoteVars::FetchRemoteConfig());
    done = true;
  }
};

// A number with a fraction is cut towards zero, so 4.9 becomes 4 and -1.5 becomes -1, and the
// string 120 is read as a number. Keys the server does not send keep their defaults, as the
// harder_25 case shows with 60 and 3.
TEST_F(BootTest, RemoteValuesAreReadByTypeWithDefaultsForWhatTheServerLacks) {
  struct Case {
    nlohmann::json server;
    std::function<void()> check;
  } cases[] = {
      {{{"interstitial_starting_level", 4.9}}, [] { EXPECT_EQ(RemoteVars::interstitialStartingLevel, 4); }},
      {{{"interstitial_starting_level", -1.5}}, [] { EXPECT_EQ(RemoteVars::interstitialStartingLevel, -1); }},
      {{{"interstitial_cooldown_timer", "120"}}, [] { EXPECT_EQ(RemoteVars::interstitialCooldownTimer, 120); }},
      {{{"balance_type", "harder_25"}},
       [] {
         EXPECT_EQ(RemoteVars::balanceType, "harder_25");
         EXPECT_TRUE(RemoteVars::HasBats);
         EXPECT_EQ(RemoteVars::iapInterstitialTimerIncrease, 60);
         EXPECT_EQ(RemoteVars::interstitialStartingLevel, 3);  // the Settings asset's value
         EXPECT_EQ(RemoteVars::ExperimentName(), "");
       }},
      {{{"has_bats", false}, {"aim_active", false}, {"experiment_name", "bats"}, {"experiment_variant", "b"}},
       [] {
         EXPECT_FALSE(RemoteVars::HasBats);
         EXPECT_FALSE(RemoteVars::aimline);
         EXPECT_EQ(RemoteVars::ExperimentName(), "bats");
         EXPECT_EQ(RemoteVars::ExperimentVariant(), "b");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server.dump());
    // The values are static, so what one case fetched would otherwise still be there in the next.
    RemoteVars::ResetForNewRun();
    *remote = services::FakeRemoteConfig();
    remote->server = c.server;
    auto* host = world->CreateGameObject("host")->AddComponent<FetchHost>();
    host->StartRoutine(host->Run());
    ASSERT_TRUE(StepUntil([&] { return host->done; }));
    EXPECT_TRUE(RemoteVars::valSetted);
    c.check();
  }
}

TEST_F(BootTest, ADebugChangeOfTheBalanceSurvivesTheNextFetchAsItsDefault) {
  RemoteVars::ResetForNewRun();
  RemoteVars::EnsureDefaults();
  // Changed after the defaults are filled in and before the fetch, which hands the current value
  // to the service as its default. The server sends no balance_type here, so the changed value
  // comes back.
  RemoteVars::balanceType = "harder_25";
  auto* host = world->CreateGameObject("host")->AddComponent<FetchHost>();
  host->StartRoutine(host->Run());
  ASSERT_TRUE(StepUntil([&] { return host->done; }));
  EXPECT_EQ(remote->defaults["balance_type"], "harder_25");
  EXPECT_EQ(RemoteVars::balanceType, "harder_25");
  EXPECT_EQ(remote->defaults.size(), 11u);
}

// --- the scene loader ---

class LoaderTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    // The boot scene brings the loader; stop its start sequence from moving on by itself.
    ASSERT_TRUE(world->scenes().LoadSceneNow(world->scenes().BuildIndexOf("Menu")));
    engine::GameObject* g = world->CreateGameObject("SceneLoader");
    g->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(SceneLoader::CurtainController(0.5f, 0.4f));
    loader = g->AddComponent<SceneLoader>();
  }
  std::string CurtainState() { return loader->animator()->GetCurrentAnimatorStateInfo().name; }
  SceneLoader* loader = nullptr;
};

TEST_F(LoaderTest, InPlayTheCurtainClosesFirstAndOpensWhenTheLoadIsDone) {
  SceneLoader::Load("Gameplay", 0, true);
  const double start = world->time().time;
  world->Step();
  EXPECT_EQ(CurtainState(), "Closing");
  // The loader is already busy with the curtain, but the scene manager must not have begun: the
  // load starts when the closing state has run its 0.5 s.
  EXPECT_FALSE(world->scenes().isLoading());
  ASSERT_TRUE(StepUntil([&] { return world->scenes().isLoading(); }));
  EXPECT_NEAR(world->time().time - start, 0.5, 2.0 / 60);  // one closing length
  ASSERT_TRUE(StepUntil([&] { return Active() == "Gameplay"; }));
  ASSERT_TRUE(StepUntil([&] { return CurtainState() == "Opening"; }, 5));
  EXPECT_TRUE(StepUntil([&] { return !loader->isLoading(); }, 5));
}

TEST_F(LoaderTest, FromBootTheOldSceneStaysUntilTheLoadIsHeldThenTheCurtainClosesOnce) {
  int closings = 0;
  std::string last;
  double loadedAt = -1, openedAt = -1;
  SceneLoader::Load("Gameplay", 0.3f, false);
  // The condition doubles as a probe that runs once per frame. Comparing with the state of the
  // frame before turns a state that lasts many frames into one event, so closings counts closings
  // and not frames.
  ASSERT_TRUE(StepUntil([&] {
    const std::string s = CurtainState();
    if (s == "Closing" && last != "Closing") ++closings;
    if (s == "Opening" && last != "Opening") openedAt = world->time().time;
    if (Active() == "Gameplay" && loadedAt < 0) loadedAt = world->time().time;
    last = s;
    return !loader->isLoading();
  }));
  EXPECT_EQ(closings, 1);
  ASSERT_GT(loadedAt, 0);
  // The second argument of Load is the wait between the new scene and the opening, here 0.3 s,
  // checked to within two and a half frames.
  EXPECT_NEAR(openedAt - loadedAt, 0.3, 2.5 / 60);
}

TEST_F(LoaderTest, ASecondLoadWhileOneRunsIsIgnored) {
  SceneLoader::Load("Gameplay", 0, true);
  engine::LogCapture log;
  SceneLoader::Load("Entry", 0, true);
  EXPECT_TRUE(log.Contains("already running"));
  ASSERT_TRUE(StepUntil([&] { return !loader->isLoading(); }));
  EXPECT_EQ(Active(), "Gameplay");
  // A second load that had been queued would start after the first, so a further 60 frames must
  // leave Gameplay active.
  world->StepFrames(60);
  EXPECT_EQ(Active(), "Gameplay");
}

TEST_F(LoaderTest, TheCurtainWaitIsTheClosingStateNotTheOneItWasIn) {
  // Open lasts 1 s in the controller; closing lasts 0.5 s.
  EXPECT_FLOAT_EQ(loader->ClosingLength(), 0.5f);
  SceneLoader::Load("Gameplay", 0, true);
  const double start = world->time().time;
  ASSERT_TRUE(StepUntil([&] { return world->scenes().isLoading(); }));
  // The limit lies between the two lengths: a wait for the 0.5 s closing state passes, while a
  // wait for the 1 s open state would fail.
  EXPECT_LT(world->time().time - start, 0.6);
}

TEST_F(LoaderTest, AnUnknownSceneIsRefusedAndLaterLoadsStillWork) {
  engine::LogCapture log;
  SceneLoader::Load("Nowhere", 0, true);
  // The refusal happens inside the call, with no frame stepped. It must leave the loader idle, or
  // the next Load would be ignored as a second one.
  EXPECT_FALSE(loader->isLoading());
  SceneLoader::Load("Gameplay", 0, true);
  ASSERT_TRUE(StepUntil([&] { return !loader->isLoading(); }));
  EXPECT_EQ(Active(), "Gameplay");
}

// --- the application ---

std::string RunHeadless(const std::filesystem::path& dataDir) {
  // An empty result stands for a game that could not be started as well as for one that printed
  // nothing; LastJsonLine turns either into nullopt.
  const char* bin = std::getenv("COILFIRE_BIN_DIR");
  if (!bin) return "";
  const std::string command = std::string(bin) + "/app/coilfire --headless --frames 600 --seed 7 --data-dir '" +
                              dataDir.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string out;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

std::optional<nlohmann::json> LastJsonLine(const std::string& out) {
  // Trailing line breaks are skipped first. For the text a, line break, {}, line break, end is 3
  // and the break before it is at 1, so the cut starts at 2.
  std::size_t end = out.find_last_not_of("\n");
  if (end == std::string::npos) return std::nullopt;
  std::size_t start = out.rfind('\n', end);
  // The count end + 1 may reach past the text, where substr stops by itself, and a trailing line
  // break is white space to the parser. The last argument, false, makes bad JSON a discarded value
  // instead of an exception.
  auto j = nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

TEST(HeadlessApp, AnEmptyDataDirectoryPlaysAndAStoredStageLevelGoesToMenu) {
  if (!std::getenv("COILFIRE_BIN_DIR")) GTEST_SKIP() << "COILFIRE_BIN_DIR is not set";
  const auto dir = testing_data::MakeTempDir("coilfire-app");
  auto first = LastJsonLine(RunHeadless(dir));
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["scene"], "Gameplay");
  EXPECT_EQ((*first)["scenes"], nlohmann::json({"Splash", "Entry", "Gameplay"}));
  EXPECT_EQ((*first)["stageLevel"], 0);
  EXPECT_EQ((*first)["version"], engine::Application::version() + "ff");  // no remote-config.json: offline

  {  // another run's progress: stage level 3
    // The block ends this process's store and world before the game is started again on the same
    // prefs.json.
    engine::ScopedPreferenceStore store(std::make_unique<engine::PreferenceStore>(dir / "prefs.json"));
    engine::World world;
    game::ProgressService::LoadAllProgress();
    game::ProgressService::GetProgress<game::StageData>()->stageLevel = 3;
    ASSERT_TRUE(game::ProgressService::SaveAllProgress());
  }
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the game reads it.
  std::ofstream(dir / "remote-config.json") << R"({"balance_type": "harder_25"})";
  auto second = LastJsonLine(RunHeadless(dir));
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["scene"], "Menu");
  EXPECT_EQ((*second)["stageLevel"], 3);
  EXPECT_EQ((*second)["version"], engine::Application::version() + "ca");

  std::ifstream lines(dir / "analytics.jsonl");
  int installs = 0;
  // The log is counted after both runs. The first stores its install id in the data folder and the
  // second finds it there, so the event occurs once.
  for (std::string line; std::getline(lines, line);) installs += line.find("\"user_install\"") != std::string::npos;
  EXPECT_EQ(installs, 1);
  std::filesystem::remove_all(dir);
}

// exitCode keeps -1 when the game could not be started and gets it when a signal ended the game,
// so a check for 0 fails in these cases as well.
struct GameRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The built game with the given arguments; standard error goes to a file beside the data.
GameRun RunGame(const std::filesystem::path& dataDir, const std::string& arguments) {
  GameRun run;
  const char* bin = std::getenv("COILFIRE_BIN_DIR");
  if (!bin) return run;
  // Beside the folder and not in it, because the shell opens this file before the game runs and
  // the data folder may not exist yet. For dir/data it is dir/data-stderr.txt.
  const auto errFile = dataDir.parent_path() / (dataDir.filename().string() + "-stderr.txt");
  const std::string command = std::string(bin) + "/app/coilfire " + arguments + " --data-dir '" + dataDir.string() +
                              "' 2>'" + errFile.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
  // pclose waits for the game to end and returns a wait status, from which WEXITSTATUS takes the
  // exit code after a normal end. The error file is read after this, when the game no longer
  // writes to it.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::filesystem::remove(errFile);
  return run;
}

TEST(HeadlessApp, StartingStraightInGameplayKeepsTheStoredProgress) {
  if (!std::getenv("COILFIRE_BIN_DIR")) GTEST_SKIP() << "COILFIRE_BIN_DIR is not set";
  const auto dir = testing_data::MakeTempDir("coilfire-app");
  {  // an earlier run's progress: coins, stage level 2, the pistol at level 3
    engine::ScopedPreferenceStore store(std::make_unique<engine::PreferenceStore>(dir / "prefs.json"));
    engine::World world;
    game::ProgressService::LoadAllProgress();
    game::ProgressService::GetProgress<game::CurrenciesData>()->coins = 250;
    game::ProgressService::GetProgress<game::StageData>()->stageLevel = 2;
    game::ProgressService::GetProgress<game::GunsData>()->ownedGuns[0].level = 3;
    ASSERT_TRUE(game::ProgressService::SaveAllProgress());
  }
  // This start passes over the boot scenes, so the stored records have to be loaded without them.
  // A run that began from defaults would save those over the coins, the stage level and the gun.
  const GameRun run = RunGame(dir, "--headless --scene Gameplay --frames 300 --seed 7");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  auto report = LastJsonLine(run.out);
  ASSERT_TRUE(report) << run.out;
  EXPECT_EQ((*report)["scene"], "Gameplay");
  EXPECT_EQ((*report)["stageLevel"], 2);

  engine::ScopedPreferenceStore store(std::make_unique<engine::PreferenceStore>(dir / "prefs.json"));
  engine::World world;
  game::ProgressService::LoadAllProgress();
  // At least 250, since the run itself may add coins.
  EXPECT_GE(game::ProgressService::GetProgress<game::CurrenciesData>()->coins, 250.0f);
  const auto* stage = game::ProgressService::GetProgress<game::StageData>();
  EXPECT_EQ(stage->stageLevel, 2);
  EXPECT_EQ(stage->attempNum, 1) << "the stage's start was saved, over the stored record";
  const auto* guns = game::ProgressService::GetProgress<game::GunsData>();
  ASSERT_EQ(guns->ownedGuns.size(), 1u);
  EXPECT_EQ(guns->ownedGuns[0].weaponType.SelectedTypeName, "PistolWeapon");
  EXPECT_EQ(guns->ownedGuns[0].level, 3);
  EXPECT_EQ(guns->equippedGun.SelectedTypeName, "PistolWeapon");
  std::filesystem::remove_all(dir);
}

// The game's resources folder copied, so that a test can damage it.
std::filesystem::path CopyOfAssets(const std::filesystem::path& into) {
  const auto copy = into / "assets";
  // The copy creates the assets folder itself, but its parent, the folder passed in, has to exist.
  std::filesystem::copy(engine::Paths::DefaultAssets(), copy, std::filesystem::copy_options::recursive);
  return copy;
}

TEST(HeadlessApp, ASceneThatCannotBeBuiltFailsTheRun) {
  if (!std::getenv("COILFIRE_BIN_DIR")) GTEST_SKIP() << "COILFIRE_BIN_DIR is not set";
  const auto dir = testing_data::MakeTempDir("coilfire-app");
  const auto assets = CopyOfAssets(dir);
  // With the scene's description gone the build fails while the game is running, and the run must
  // then end with an error code and name the scene instead of playing on.
  std::filesystem::remove(assets / "stage" / "GameplayScene.json");
  const GameRun run =
      RunGame(dir / "data", "--headless --scene Gameplay --frames 30 --seed 7 --assets '" + assets.string() + "'");
  EXPECT_NE(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("GameplayScene"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Gameplay"), std::string::npos) << run.err;
  std::filesystem::remove_all(dir);
}

}  // namespace

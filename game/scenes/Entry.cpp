/*
 * Starts the game's services and then loads the first scene. Awake runs the steps that need no
 * waiting, while Start launches a coroutine that waits for the remote configuration and the game
 * services. Steps are guarded so that a failure is logged and start-up goes on to NextScene. The
 * remote values are fetched before the cohort report and the version text, because both read them.
 */
#include "game/scenes/Entry.hpp"

#include <exception>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/ParamEventsAdapt.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/store/adverts/BidNetworkManager.hpp"
#include "game/toolkit/logging/IDebugLoggable.hpp"
#include "services/Services.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Entry, engine::Behaviour);

namespace {

// One start-up step; a failure is reported and the next step runs.
void Step(const char* what, const std::function<void()>& step) {
  // Two handlers are needed: std::exception carries a message to log, and without the second any
  // other thrown type would escape and break off the remaining steps.
  try {
    step();
  } catch (const std::exception& e) {
    engine::Log::Error("start-up: ", what, " failed (", e.what(), "); going on");
  } catch (...) {
    engine::Log::Error("start-up: ", what, " failed; going on");
  }
}

}  // namespace

// Gives f until the remote values are set, then a for the standard balance and c for any other.
std::string Entry::RemoteVersionA() {
  if (!RemoteVars::valSetted) return "f";
  return RemoteVars::balanceType == "standard" ? "a" : "c";
}

std::string Entry::RemoteVersionB() {
  if (!RemoteVars::valSetted) return "f";
  return RemoteVars::interstitialEnabled ? "c" : "a";
}

// The two letters show which remote settings are in force: version 1.2 with standard balance and
// interstitials on reads 1.2ac.
std::string Entry::VersionString() { return engine::Application::version() + RemoteVersionA() + RemoteVersionB(); }

void Entry::Awake() {
  Step("the game-start report", [] { services::Services::Analytics().Send({"publisher", "game_start", {}}); });
  Step("keeping the screen on", [] { engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep); });
  Step("the frame rate", [] { engine::Application::SetTargetFrameRate(60); });
  Step("the analytics facade", [] { AnalyticsService::Init(); });
  Step("the parameterised analytics", [] { ParamEventsAdapt::Init(); });
  Step("the event analytics", [] { services::Services::Analytics().Initialize("events"); });
  Step("loading the save records", [] { ProgressService::LoadAllProgress(); });
  Step("the secondary advert network", [] { BidNetworkManager::Init(); });
}

void Entry::Start() { StartRoutine(StartSequence()); }

engine::Routine Entry::StartSequence() {
  co_await Nested(RemoteVars::FetchRemoteConfig());  // a failure inside is logged there

  Step("the cohort report", [] {
    services::AnalyticsEvent e{"publisher", "experiment_cohort", {}};
    e.params["experiment_name"] = RemoteVars::ExperimentName();
    e.params["experiment_variant"] = RemoteVars::ExperimentVariant();
    services::Services::Analytics().Send(e);
  });
  Step("the version text", [this] {
    if (engine::Text* text = txtVersion.Get()) text->text = VersionString();
  });

  services::OperationPtr init;
  // A throw leaves init null, which skips the wait below and lets the sequence go on.
  try {
    init = services::Services::GameServices().Initialize(environment);
  } catch (const std::exception& e) {
    GameLogger::Log(std::string("Error inicialization of environment: ") + e.what(), "white");
  }
  if (init) {
    auto initialised = [init] { return init->done(); };  // named: see the caution in Task.hpp
    co_await engine::WaitUntil(std::move(initialised));
    if (!init->succeeded()) GameLogger::Log("Error inicialization of environment: " + init->error(), "white");
  }

  Step("the first-install report", [] {
    // A non-empty id marks an install already reported. If UserInstall throws, nothing is stored
    // and the next launch tries again.
    if (!engine::PlayerPrefs::GetString(kGuidKey, "").empty()) return;
    engine::PlayerPrefs::SetString(kGuidKey, CustomEventsAdapt::UserInstall());
    engine::PlayerPrefs::Save();  // the id must not depend on a later save
  });
  done_ = true;
  NextScene();
}

void Entry::NextScene() {
  // Stage level 0 goes straight to gameplay; any other level opens the menu first.
  const char* next = StagesProgression::CurrentStageLevel() != 0 ? kMenuScene : kGameplayScene;
  SceneLoader::Load(next, 0.3f, false);
}

}  // namespace game

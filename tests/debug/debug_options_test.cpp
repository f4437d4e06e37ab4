// The debug panel's container: its table reaches the panel as the panel shows it, and its options
// and buttons reach the run in front of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/debug/OptionsRegistry.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/core/DebugOptions.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/player/aim/AimLine.hpp"
#include "game/player/aim/JoystickControl.hpp"
#include "game/player/aim/JoystickHazelnut.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/screens/run/UIGameplay.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/ShaderConfig.hpp"
#include "game/snake/SnakeController.hpp"
#include "tests/debug/DebugFixture.hpp"

namespace {

using engine::OptionsRegistry;
using engine::OptionValue;
using game::DebugOptions;

// The statics the options write, as a new process has them.
struct SavedStatics {
  DebugOptions d;
  // Members are initialised in declaration order, so the DebugOptions above is built before the
  // statics are copied here. Moving it below the copies could change what gets saved.
  bool aimJoystick = DebugOptions::AimJoystickEnable, joystick = DebugOptions::joystick;
  float deadzone = DebugOptions::deadzone, moveThreshold = DebugOptions::moveThreshold;
  std::string difficulty = DebugOptions::difficulty;
  bool interstitial = DebugOptions::interstitialEnabled, hasBats = game::RemoteVars::HasBats;
  // Restoring in the destructor also covers a test that leaves early on a failed ASSERT.
  // GoogleTest destroys the fixture after TearDown, so during TearDown the statics still hold what
  // the test wrote.
  ~SavedStatics() {
    DebugOptions::AimJoystickEnable = aimJoystick;
    DebugOptions::joystick = joystick;
    DebugOptions::deadzone = deadzone;
    DebugOptions::moveThreshold = moveThreshold;
    DebugOptions::difficulty = difficulty;
    DebugOptions::interstitialEnabled = interstitial;
    game::RemoteVars::HasBats = hasBats;
  }
};

// Tests drive the container through the registry, by member name, as the panel does, and then look
// at the live objects or statics to see that the value arrived. The world, and with it the
// registry, is new for each test, so the container is registered again in each SetUp.
class DebugOptionsTest : public debug_tests::DebugFixture {
 protected:
  // The base SetUp has to come first, because the registry is a service of the world and the
  // container needs it at once.
  void SetUp() override {
    DebugFixture::SetUp();
    options = std::make_shared<DebugOptions>();
    options->Register(registry());
  }
  OptionsRegistry& registry() { return world->Service<OptionsRegistry>(); }
  // T has to be the exact kind the option holds: std::get throws when the variant holds another
  // one, so asking for an int where a float is kept fails the test. A missing member is reported
  // with EXPECT_NE, since the ASSERT macros cannot be used in a function that returns a value, and
  // the empty T lets the test go on.
  template <class T>
  T Shown(const char* member) {
    const OptionValue* v = registry().Shown(member);
    EXPECT_NE(v, nullptr) << member;
    return v ? std::get<T>(*v) : T{};
  }
  game::JoystickControl* Joystick() { return world->FindObjectOfType<game::JoystickControl>(true); }
  // Whether the current stick's images are drawn.
  bool StickImagesShown() {
    // The stick is looked up on each call, because applying another joystick mode can put a
    // different stick behind the control.
    engine::Joystick* stick = Joystick() ? Joystick()->joystick.Get() : nullptr;
    if (!stick) return false;
    bool any = false;
    // Graphics on the stick's own object are skipped and only those on its children count. One
    // enabled child is enough for true, so a false result means that they are all off, or that
    // there is no stick.
    for (engine::Graphic* g : stick->gameObject().GetComponentsInChildren<engine::Graphic>(true))
      if (&g->gameObject() != &stick->gameObject()) any = any || g->enabled();
    return any;
  }

  // Declared before the container, so it is destroyed after it. The statics are therefore put back
  // last, when the container can no longer write to them.
  SavedStatics saved;
  std::shared_ptr<DebugOptions> options;
};

TEST_F(DebugOptionsTest, ThePanelShowsTheTableInDeclaredOrderWithItsLabelsAndDefaults) {
  const std::vector<std::string> categories = {"Interstitial", "Difficulty", "Control",    "Debug",
                                               "Game",         "Quality",    "Currencies", "Change Level",
                                               "Progression",  "Sound",      "Joystick",   "UI Control"};
  // Comparing whole vectors checks the order as well as the names. The count below it has to be
  // raised along with the table when an option is added.
  EXPECT_EQ(registry().Categories(), categories);
  EXPECT_EQ(registry().Options().size(), 51u);
  struct Row {
    const char* member;
    const char* shownAs;
  };
  // The rows mix names that differ from their member with names that do not. MaxAngle is shown in
  // two words while KillSnake stays in one, so the shown name cannot be worked out from the member
  // by a single rule.
  for (const Row row : {Row{"Harder25", "Harder 25"}, Row{"OpenMaxDebugger", "Open Max Debugger"},
                        Row{"FullCurrencies", "Add 1B Currencies"}, Row{"SlowDuration", "Duration first touch"},
                        Row{"MaxAngle", "Max Angle"}, Row{"KillSnake", "KillSnake"}, Row{"Stardard", "Stardard"}}) {
    const engine::DebugOption* o = registry().Find(row.member);
    ASSERT_NE(o, nullptr) << row.member;
    EXPECT_EQ(o->DisplayName(), row.shownAs);
  }
  // Reading through Shown checks the kind along with the default: JoystickMode has to be held as
  // an int and DeadZone as a float.
  EXPECT_EQ(Shown<int>("JoystickMode"), 2);
  EXPECT_TRUE(Shown<bool>("SRPBatcher"));
  EXPECT_FALSE(Shown<bool>("LightweightShader"));
  EXPECT_FALSE(Shown<bool>("InterstitialEnabled"));
  EXPECT_FLOAT_EQ(Shown<float>("DeadZone"), 0.02f);
  EXPECT_FLOAT_EQ(Shown<float>("LerpSpeed"), 700);
  EXPECT_FLOAT_EQ(Shown<float>("MaxSpeedMultiplier"), 2.2f);
  EXPECT_EQ(Shown<int>("Level"), 0);
  EXPECT_TRUE(Shown<bool>("All") && Shown<bool>("HUD") && Shown<bool>("Numbers"));
}

TEST_F(DebugOptionsTest, StartUpAddsTheRemoteValuesAndThisMachinesFacts) {
  DebugOptions::OnStartup(*world);
  ASSERT_NE(DebugOptions::Current(), nullptr);
  const auto& rows = registry().InfoRows();
  std::vector<std::string> names;
  // Joining category and name lets one comparison check the grouping, the names and their order.
  for (const auto& r : rows) names.push_back(r.category + "/" + r.name);
  const std::vector<std::string> expected = {"Remote Vars/has_bats",
                                             "Remote Vars/interstitial_enabled",
                                             "Remote Vars/interstitial_levelup_trigger",
                                             "Remote Vars/rv_cooldown_reset",
                                             "Remote Vars/interstitial_starting_level",
                                             "Remote Vars/interstitial_cooldown_timer",
                                             "Remote Vars/interstitial_cooldown_stage",
                                             "Remote Vars/iap_interstitial_timer_increase",
                                             "Remote Vars/balance_type",
                                             "System Information/GPU",
                                             "System Information/RAM",
                                             "System Information/CPU Cores",
                                             "System Information/Support Vibration"};
  EXPECT_EQ(names, expected);
  // The row's value() is called on each lookup and nothing is remembered here, which is what lets
  // the later check see a changed static. The fallback is spelled as a std::string so that both
  // returns have the same type, and it makes an absent row fail a comparison.
  auto value = [&](const std::string& name) {
    for (const auto& r : rows)
      if (r.name == name) return r.value();
    return std::string("missing");
  };
  EXPECT_EQ(value("RAM"), std::to_string(engine::SystemInfo::systemMemorySize()));
  EXPECT_EQ(value("CPU Cores"), std::to_string(engine::SystemInfo::processorCount()));
  EXPECT_EQ(value("GPU"), engine::SystemInfo::graphicsDeviceName());
  EXPECT_EQ(value("Support Vibration"), "false");
  // The rows were built before this write, so seeing the new text proves that they read the static
  // again and did not copy it at start-up.
  game::RemoteVars::balanceType = "harder_25";
  EXPECT_EQ(value("balance_type"), "harder_25") << "read whenever shown";
  for (const auto& r : rows) EXPECT_FALSE(r.isPrivate);
}

TEST_F(DebugOptionsTest, AllSwitchesTheNumbersTheStickAndTheDisplayAndThePanelShowsIt) {
  StartRun();
  auto* display = game::UIGameplay::Instance();
  ASSERT_NE(display, nullptr);
  // The display has to be on to begin with, or finding it off later would prove nothing.
  ASSERT_TRUE(display->UiEnabled());
  // Two listeners are compared: one on the container's own event and one on the registry's. They
  // must report the same names in the same order, so a change made inside the container also
  // reaches the panel.
  std::vector<std::string> changes, panelChanges;
  auto a = options->propertyChangedByName.Subscribe([&](const std::string& n) { changes.push_back(n); });
  auto b = registry().changed.Subscribe([&](const std::string& n) { panelChanges.push_back(n); });

  ASSERT_TRUE(registry().Set("All", false));

  // Setting All is announced through the three options it switches, in this order, and not under
  // its own name. Both lists are compared right after the call, so the events have to arrive
  // before Set returns.
  const std::vector<std::string> expected = {"Numbers", "EnableJoystickVisual", "HUD"};
  EXPECT_EQ(changes, expected);
  EXPECT_EQ(panelChanges, expected);
  EXPECT_FALSE(Shown<bool>("All"));
  for (const char* m : {"Numbers", "EnableJoystickVisual", "HUD"}) EXPECT_FALSE(Shown<bool>(m)) << m;
  EXPECT_FALSE(display->UiEnabled());
  ASSERT_NE(display->panelInGame.Get(), nullptr);
  EXPECT_FALSE(display->panelInGame->activeSelf()) << "the in-run display is hidden";
  EXPECT_FALSE(StickImagesShown());
  for (game::Segment* s : game::StageManager::Instance()->Snake()->Segments()) {
    // A segment may have no health text, so the check covers those that do.
    if (s->hpText) {
      EXPECT_FALSE(s->hpText->gameObject().activeSelf());
    }
  }
  // Besides the live objects, the statics must change too, since they carry the choice on to
  // objects made later.
  EXPECT_FALSE(game::Cheats::hud);
  EXPECT_FALSE(game::Cheats::numbers);
  EXPECT_FALSE(DebugOptions::joystick);

  // The way back is checked as well: a single Set has to bring back the display, the panel object
  // and the stick images.
  ASSERT_TRUE(registry().Set("All", true));
  EXPECT_TRUE(display->UiEnabled() && display->panelInGame->activeSelf());
  EXPECT_TRUE(StickImagesShown() && Shown<bool>("HUD"));
}

TEST_F(DebugOptionsTest, JoystickTuningIsShownAsEnteredAndAppliedAsItsSize) {
  StartRun();
  game::JoystickControl* control = Joystick();
  ASSERT_NE(control, nullptr);
  // The threshold row below needs the dynamic stick, as a floating one reports a threshold of 0.
  ASSERT_EQ(control->JoystickID(), game::JoystickControl::DYNAMIC);
  struct Row {
    const char* member;
    float entered;
    // A pointer to the getter lets one loop check several settings on the same control.
    float (game::JoystickControl::*applied)() const;
  };
  // The first three entries are negative on purpose: -0.3 must still be shown as -0.3 while the
  // control works with 0.3. For the positive rows the absolute value changes nothing, so shown and
  // applied are equal.
  for (const Row row : {Row{"DeadZone", -0.3f, &game::JoystickControl::DeadZone},
                        Row{"HandleRange", -2.5f, &game::JoystickControl::HandleRange},
                        Row{"MoveThreshold", -0.4f, &game::JoystickControl::MoveThreshold},
                        Row{"LerpSpeedSlow", 250, &game::JoystickControl::LerpSpeedSlow},
                        Row{"SlowDuration", 0.5f, &game::JoystickControl::SlowDuration}}) {
    ASSERT_TRUE(registry().Set(row.member, row.entered));
    EXPECT_FLOAT_EQ(Shown<float>(row.member), row.entered) << row.member;
    EXPECT_FLOAT_EQ((control->*row.applied)(), std::abs(row.entered)) << row.member;
  }
  ASSERT_TRUE(registry().Set("HandleSize", 1.5f));
  EXPECT_FLOAT_EQ(control->HandleSize().x, 1.5f);
  ASSERT_TRUE(registry().Set("MaxAngle", 90.0f));
  EXPECT_FLOAT_EQ(control->maxAngle, 90);

  // A floating stick has no threshold: the value waits for the next enable.
  registry().Set("JoystickMode", game::JoystickControl::FLOATING);
  // Choosing a mode and applying it are separate steps on the panel, so the checks on the control
  // follow the button.
  EXPECT_TRUE(registry().Invoke("JoystickModeApply"));
  EXPECT_EQ(control->JoystickID(), game::JoystickControl::FLOATING);
  // The id alone could change without the stick, so the type of the live object is checked too.
  EXPECT_NE(dynamic_cast<engine::FloatingJoystick*>(control->joystick.Get()), nullptr);
  registry().Set("MoveThreshold", 0.9f);
  // The static keeps 0.9 while the floating stick goes on reporting 0, so the entered value is not
  // lost.
  EXPECT_FLOAT_EQ(DebugOptions::moveThreshold, 0.9f);
  EXPECT_FLOAT_EQ(control->MoveThreshold(), 0);
}

TEST_F(DebugOptionsTest, TheRemainingTuningReachesTheStickTheSnakeAndTheAdverts) {
  StartRun();
  game::JoystickControl* control = Joystick();
  struct Row {
    const char* member;
    float value;
    // The getters are called after the value is set, so they read the control's state at that
    // moment and not a copy from when the table was built.
    std::function<float()> applied;
  };
  const Row rows[] = {
      {"BackgroundSize", 0.8f, [&] { return control->BackgroundSize().x; }},
      {"LerpDurationToNormalSpeed", 2.5f, [&] { return control->LerpDurationToNormalSpeed(); }},
      {"LerpSpeed", 650, [&] { return control->LerpSpeedBase(); }},
      {"MinSpeedMultiplier", 1.5f, [&] { return control->minSpeedMultiplier; }},
      {"MaxSpeedMultiplier", 3, [&] { return control->maxSpeedMultiplier; }},
      {"MinAngle", 6, [&] { return control->minAngle; }},
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(registry().Set(row.member, row.value)) << row.member;
    EXPECT_FLOAT_EQ(row.applied(), row.value) << row.member;
  }

  // The expected shader is asked for by flag, so the test needs no shader name. Going back to
  // false checks that the choice can be undone.
  ASSERT_TRUE(registry().Set("LightweightShader", true));
  EXPECT_EQ(game::ShaderConfig::SnakeShader(), game::ShaderConfig::GetSnakeShader(true));
  registry().Set("LightweightShader", false);
  EXPECT_EQ(game::ShaderConfig::SnakeShader(), game::ShaderConfig::GetSnakeShader(false));
  ASSERT_TRUE(registry().Set("SRPBatcher", false));
  EXPECT_FALSE(Shown<bool>("SRPBatcher")) << "kept and shown as set";

  // The capture has to exist before the buttons are pressed, since their effect is read from the
  // log.
  engine::LogCapture log;
  registry().Invoke("HideBanner");
  EXPECT_TRUE(log.Contains("banner hidden")) << "the advert service hides its banner";
  registry().Invoke("OpenMaxDebugger");
  registry().Invoke("OpenCreativeDebugger");
  EXPECT_TRUE(log.Contains("mediation's debugger is not available"));
  EXPECT_TRUE(log.Contains("creative debugger is not available"));

  // Applying a level restarts from the boot scene, so the scenes must be registered before the
  // button is pressed. Level 3 on the panel is saved as 2, because stage numbers start at 1 and
  // saved levels at 0.
  game::GameScenes::Register(*world);
  registry().Set("Level", 3);
  registry().Invoke("SetLevelApply");
  EXPECT_EQ(game::ProgressService::GetProgress<game::StageData>()->stageLevel, 2);
}

TEST_F(DebugOptionsTest, AimingSwitchesBetweenTheFingerAndTheStick) {
  StartRun();
  game::JoystickControl* control = Joystick();
  auto* finger = world->FindObjectOfType<game::JoystickHazelnut>(true);
  ASSERT_NE(finger, nullptr);
  // The two ways of aiming exclude each other: one component is enabled as the other is disabled,
  // and the stick's images follow the stick. The way back is checked so that neither is left on
  // beside the other.
  registry().Invoke("AimFingerPosition");
  EXPECT_FALSE(DebugOptions::AimJoystickEnable);
  EXPECT_TRUE(finger->enabled());
  EXPECT_FALSE(control->enabled());
  EXPECT_FALSE(StickImagesShown());
  registry().Invoke("AimJoystick");
  EXPECT_TRUE(DebugOptions::AimJoystickEnable);
  EXPECT_FALSE(finger->enabled());
  EXPECT_TRUE(control->enabled());
  EXPECT_TRUE(StickImagesShown());
}

TEST_F(DebugOptionsTest, GameButtonsReachTheRun) {
  StartRun();
  registry().Invoke("PauseGame");
  EXPECT_TRUE(game::GameManager::IsPaused());
  registry().Invoke("UnpauseGame");
  EXPECT_FALSE(game::GameManager::IsPaused());

  auto* line = world->FindObjectOfType<game::AimLine>();
  ASSERT_NE(line, nullptr);
  // The starting state is read and not assumed, so the checks hold whether the line begins shown
  // or hidden.
  const bool shown = line->aimLineTransform->activeSelf();
  registry().Invoke("ToggleAimLine");
  EXPECT_EQ(line->aimLineTransform->activeSelf(), !shown);
  EXPECT_EQ(game::Cheats::aimLine, !shown) << "a later aim line starts as this one is now";

  // A value other than 0 is planted, so the reset has something to undo.
  game::ProgressService::GetProgress<game::StoreData>()->watchedChained = 4;
  registry().Invoke("ReseGemsChained");
  EXPECT_EQ(game::ProgressService::GetProgress<game::StoreData>()->watchedChained, 0);

  registry().Invoke("KillSnake");
  Step();
  for (game::Segment* s : game::StageManager::Instance()->Snake()->Segments()) {
    if (!s->IsEdge()) {
      EXPECT_TRUE(s->IsDead());
    }
  }
}

TEST_F(DebugOptionsTest, RemoteValuesAndDifficultyRestartFromTheBootScene) {
  game::GameScenes::Register(*world);
  struct Row {
    const char* member;
    std::function<void()> act;
    std::function<bool()> applied;
  };
  // Each row checks two places, the option's static and the remote value the game reads. Harder25
  // comes before Stardard, so the latter has to replace harder_25 and cannot pass on a value that
  // was already there.
  const Row rows[] = {
      {"InterstitialEnabled", [&] { registry().Set("InterstitialEnabled", true); },
       [] { return DebugOptions::interstitialEnabled && game::RemoteVars::interstitialEnabled; }},
      {"Harder25", [&] { registry().Invoke("Harder25"); },
       [] { return DebugOptions::difficulty == "harder_25" && game::RemoteVars::balanceType == "harder_25"; }},
      {"Stardard", [&] { registry().Invoke("Stardard"); },
       [] { return DebugOptions::difficulty == "standard" && game::RemoteVars::balanceType == "standard"; }},
  };
  for (const Row& row : rows) {
    // The menu is loaded again for each row, because the row before ended in the boot scene, and
    // finding it there again would not prove a restart.
    world->scenes().LoadSceneNow(world->scenes().BuildIndexOf("Menu"));
    row.act();
    // The value has to be in place before the next frame, so that the restarted game already finds
    // it.
    EXPECT_TRUE(row.applied()) << row.member;
    Step();
    EXPECT_EQ(ActiveScene(), "Entry") << row.member;
  }
  world->scenes().LoadSceneNow(world->scenes().BuildIndexOf("Menu"));
  const bool bats = game::RemoteVars::HasBats;
  registry().Invoke("LevelsWithBats");
  EXPECT_EQ(game::RemoteVars::HasBats, !bats);
  // A frame passes first, since a restart would only show after one. The scene must still be the
  // menu then.
  Step();
  EXPECT_EQ(ActiveScene(), "Menu") << "no restart";
}

TEST_F(DebugOptionsTest, WithoutARunTheButtonsDoNothingAndTheOptionsAreOnlyKept) {
  // The loop goes through the whole table, so a new button is pressed here without a run unless it
  // is added to the list of exceptions below.
  for (const engine::DebugOption* o : registry().Options()) {
    // In that list, rfind with position 0 is a prefix test, so it leaves out the members whose
    // names begin with Interstitial.
    const std::string m = o->member;
    // These change saved data or restart the game; their own tests cover them.
    if (m == "ResetSave" || m == "SetLevelApply" || m == "SetUpgradeApply" || m == "StageBenchmark" ||
        m == "Stardard" || m == "Harder25" || m.rfind("Interstitial", 0) == 0 || m == "RvCooldownReset" ||
        m == "FullCurrencies" || m == "NoCurrencies" || m == "LevelsWithBats")
      continue;
    if (o->kind == engine::DebugOption::Kind::Action) {
      // A true result says that the button exists and was called, not that it changed something.
      // Coming through without a run is the point of this check.
      EXPECT_TRUE(registry().Invoke(m)) << m;
    }
  }
  ASSERT_TRUE(registry().Set("HUD", false));
  EXPECT_FALSE(Shown<bool>("HUD"));
  EXPECT_FALSE(game::Cheats::hud) << "the next in-run display starts hidden";
  ASSERT_TRUE(registry().Set("DeadZone", 0.1f));
  EXPECT_FLOAT_EQ(DebugOptions::deadzone, 0.1f);
  // Set and Invoke report failure through their result: a value of the wrong kind and an unknown
  // member both give false.
  EXPECT_FALSE(registry().Set("DeadZone", std::string("wide"))) << "a value of another kind is refused";
  EXPECT_FALSE(registry().Invoke("Missing"));
}

TEST_F(DebugOptionsTest, AContainerGoneBeforeThePanelLeavesItsRowsInert) {
  // The container holds 7 before it goes, which makes the 0 at the end telling: neither this old
  // value nor the 3 set later may be shown.
  ASSERT_TRUE(registry().Set("Level", 7));
  // This drops the test's reference while the rows stay in the registry. From here on Invoke and
  // Set still return true because the rows are found, but there is no container behind them to act
  // on.
  options.reset();
  EXPECT_TRUE(registry().Invoke("KillSnake"));
  EXPECT_TRUE(registry().Set("Level", 3));
  registry().Refresh();
  EXPECT_EQ(Shown<int>("Level"), 0);
}

}  // namespace

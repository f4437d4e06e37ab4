/*
 * Tests the debug logger, which passes a message on only if both global switches are on and the
 * class of its context is switched on. Class switches live in the player preferences and are read
 * when classes are registered. Messages that pass go to a replaceable logger, here a sink that
 * keeps them, while context lines go to the engine log, which LogCapture collects. The logger's
 * state is static, so the fixture sets it up before each test and puts it back afterwards.
 */
#include "game/toolkit/logging/Debugger.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/platform/PlayerPrefs.hpp"

using game::Debugger;

namespace {

class Probe : public engine::Object {
 public:
  Probe() { SetName("probe"); }
  void Say(const std::string& text) const { Debugger::Log(text, this); }
};
// Deliberately has no marker of its own, to show that the one on Probe does not cover subclasses.
class ProbeChild : public Probe {};
COILFIRE_DEBUGGABLE_CLASS(Probe);

struct Sink : game::IDebugLoggable {
  void Log(const std::string& m) override { lines.push_back("info:" + m); }
  void LogWarning(const std::string& m) override { lines.push_back("warning:" + m); }
  void LogError(const std::string& m) override { lines.push_back("error:" + m); }
  std::vector<std::string> lines;
};

class DebuggerTest : public ::testing::Test {
 protected:
  // The keys are deleted before the classes are registered, because registering reads the stored
  // switches. Both classes thus start switched off.
  void SetUp() override {
    engine::PlayerPrefs::DeleteKey("Probe");
    engine::PlayerPrefs::DeleteKey("GameEventSO");
    Debugger::RegisterDebuggableClasses();
    Debugger::SetLogger(sink);
    Debugger::SetDevelopmentBuild(true);
    Debugger::GlobalDebugEnabledInEditor = true;
  }
  void TearDown() override {
    Debugger::GlobalDebugEnabledInEditor = false;
    Debugger::SetDevelopmentBuild(true);
    // Replaces the sink, so that the static logger does not hold on to this test's object.
    Debugger::SetLogger(std::make_shared<game::ConsoleDebugLogger>());
    engine::PlayerPrefs::DeleteKey("Probe");
    engine::PlayerPrefs::DeleteKey("GameEventSO");
    Debugger::RegisterDebuggableClasses();
  }
  // Being a member, it is in place before SetUp and still there during TearDown, so the key
  // changes there stay in memory.
  engine::ScopedPreferenceStore prefs{nullptr};  // a fresh in-memory store per test
  std::shared_ptr<Sink> sink = std::make_shared<Sink>();
  Probe probe;
};

TEST_F(DebuggerTest, EitherGlobalSwitchOffWritesNothing) {
  Debugger::Enable("Probe", true);
  for (int off = 0; off < 2; ++off) {
    engine::LogCapture log;
    // Round 0 turns off the editor switch and keeps the development build; round 1 does the
    // reverse. Probe itself is on in both, so only the global switches can stop the lines.
    Debugger::GlobalDebugEnabledInEditor = off != 0;
    Debugger::SetDevelopmentBuild(off == 0);
    Debugger::Log("hello", &probe);
    Debugger::LogError("hello", &probe);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(sink->lines.empty());
  }
}

TEST_F(DebuggerTest, ASwitchedOffClassGetsOnlyTheContextLine) {
  engine::LogCapture log;
  Debugger::Log("hello", &probe);
  Debugger::LogWarning("hello", &probe);
  Debugger::LogError("hello", &probe);
  // Three calls leave a single line in the engine log, and nothing reaches the sink.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "IDD 'probe (Probe)'");
  EXPECT_TRUE(sink->lines.empty());
}

TEST_F(DebuggerTest, EnableStoresTheSwitchAndLinesCarryTheCaller) {
  Debugger::Enable("Probe", true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Probe"), 1);
  EXPECT_TRUE(Debugger::GetRegisteredClasses().at("Probe"));
  probe.Say("ready");
  ASSERT_EQ(sink->lines.size(), 1u);
  const std::string& line = sink->lines[0];
  // rfind with position 0 tests for a prefix. The line number that follows is left out, so edits
  // to this file do not break the test.
  EXPECT_EQ(line.rfind("info:ready\n<color=grey> at Probe : line ", 0), 0u) << line;
  EXPECT_TRUE(line.ends_with("</color>"));
  Debugger::LogWarning("careful", &probe);
  Debugger::LogError("broken", &probe);
  ASSERT_EQ(sink->lines.size(), 3u);
  EXPECT_EQ(sink->lines[1].rfind("warning:careful\n", 0), 0u);
  EXPECT_EQ(sink->lines[2].rfind("error:broken\n", 0), 0u);
}

TEST_F(DebuggerTest, TheMarkerIsNotInherited) {
  Debugger::Enable("Probe", true);
  ProbeChild child;
  Debugger::Log("x", &child);
  EXPECT_TRUE(sink->lines.empty());
}

TEST_F(DebuggerTest, OnlyAStoredOneSwitchesOn) {
  engine::PlayerPrefs::SetInt("Probe", 2);
  // Changing the preference is not enough: the switch is read again only on registering. A stored
  // 2 counts as off, as only 1 means on.
  Debugger::RegisterDebuggableClasses();
  EXPECT_FALSE(Debugger::GetRegisteredClasses().at("Probe"));
  Debugger::Log("x", &probe);
  EXPECT_TRUE(sink->lines.empty());
  engine::PlayerPrefs::SetInt("Probe", 1);
  Debugger::RegisterDebuggableClasses();
  Debugger::Log("x", &probe);
  EXPECT_EQ(sink->lines.size(), 1u);
}

TEST_F(DebuggerTest, TextContextsNameTheirSwitchAndNullMeansDebugger) {
  Debugger::Enable("GameEventSO", true);
  engine::LogCapture log;
  Debugger::Log("by name", "GameEventSO");
  EXPECT_EQ(sink->lines.size(), 1u);
  EXPECT_TRUE(log.Contains("IDD 'GameEventSO'"));
  // A null context falls back to the name "Debugger", which is not a registered class, so the
  // message stays out of the sink and only the context line is written.
  Debugger::Log("no context", nullptr);
  EXPECT_EQ(sink->lines.size(), 1u);
  EXPECT_TRUE(log.Contains("IDD ''"));
  EXPECT_FALSE(Debugger::GetRegisteredClasses().contains("Debugger"));
}

TEST_F(DebuggerTest, ExtensionCallsUseTheObjectAsContext) {
  Debugger::Enable("Probe", true);
  game::DebuggerExtensions::LogWarning(&probe, "through the extension");
  ASSERT_EQ(sink->lines.size(), 1u);
  // The caller shown is the extension helper and not this test, because the helper makes the
  // actual logging call.
  EXPECT_NE(sink->lines[0].find(" at DebuggerExtensions : line "), std::string::npos) << sink->lines[0];
}

template <class T>
struct Holder {
  // The location is taken inside this method, so it names the template's class. The result has to
  // be "Holder", without the template argument.
  std::string Where() const { return Debugger::CallerClass(std::source_location::current()); }
};

TEST(DebuggerCaller, ClassOfTheCallingMethod) {
  // The TEST macro turns the body into a method of a class named suite_test_Test, and that is the
  // class found here.
  EXPECT_EQ(Debugger::CallerClass(std::source_location::current()), "DebuggerCaller_ClassOfTheCallingMethod_Test");
  EXPECT_EQ(Holder<int>().Where(), "Holder");
}

}  // namespace

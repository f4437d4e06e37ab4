#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/toolkit/events/GameEventSO.hpp"
#include "game/toolkit/logging/Debugger.hpp"

using game::Debugger;

namespace {

struct Sink : game::IDebugLoggable {
  void Log(const std::string& m) override { lines.push_back(Strip(m)); }
  void LogWarning(const std::string& m) override { lines.push_back("W " + Strip(m)); }
  void LogError(const std::string& m) override { lines.push_back("E " + Strip(m)); }
  static std::string Strip(const std::string& m) { return m.substr(0, m.find('\n')); }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::vector<std::string> lines;
};

class Counter : public engine::Behaviour {
 public:
  void OnValue(int v) { values.push_back(v); }
  void OnPing() { ++pings; }
  std::vector<int> values;
  int pings = 0;
};

class ChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debugger::RegisterDebuggableClasses();
    Debugger::Enable("GameEventSO", true);
    Debugger::Enable("GameEventPayloadSO`1", true);
    Debugger::SetLogger(sink);
    Debugger::GlobalDebugEnabledInEditor = true;
    counter = world.CreateGameObject("Spawner")->AddComponent<Counter>();
    auto& resources = world.Service<engine::Resources>();
    typed = resources.Add("OnValue", std::make_unique<game::GameEventPayloadSO<int>>());
    simple = resources.Add("OnOrb", std::make_unique<game::GameEventSO>());
  }
  void TearDown() override {
    Debugger::GlobalDebugEnabledInEditor = false;
    Debugger::SetLogger(std::make_shared<game::ConsoleDebugLogger>());
    engine::PlayerPrefs::DeleteKey("GameEventSO");
    engine::PlayerPrefs::DeleteKey("GameEventPayloadSO`1");
    Debugger::RegisterDebuggableClasses();
  }
  engine::ScopedPreferenceStore prefs{nullptr};
  engine::World world;
  std::shared_ptr<Sink> sink = std::make_shared<Sink>();
  Counter* counter = nullptr;
  game::GameEventPayloadSO<int>* typed = nullptr;
  game::GameEventSO* simple = nullptr;
};

TEST_F(ChannelTest, RaiseWithoutListenersCountsZeroAndWarns) {
  typed->Raise(3);
  EXPECT_EQ(sink->lines, (std::vector<std::string>{"[GameEvent] Event 'OnValue' triggered. Listeners registered: 0.",
                                                   "W [GameEvent] Event triggered, but no one is listening!"}));
}

TEST_F(ChannelTest, RegisterRaiseUnregisterRaise) {
  typed->RegisterListener(COILFIRE_CALLBACK(counter, Counter::OnValue));
  EXPECT_TRUE(
      sink->Has("[GameEvent] Listener registered at the event 'OnValue'. Target: Spawner (Counter), Method: OnValue"));
  typed->Raise(5);
  EXPECT_TRUE(sink->Has("[GameEvent] Event 'OnValue' triggered. Listeners registered: 1."));
  EXPECT_TRUE(sink->Has("[GameEvent] Event triggered for: Spawner (Counter)"));
  typed->UnregisterListener(COILFIRE_CALLBACK(counter, Counter::OnValue));
  EXPECT_TRUE(
      sink->Has("[GameEvent] Listener unregistered from event 'OnValue'. Target: Spawner (Counter), Method: OnValue"));
  sink->lines.clear();
  typed->Raise(6);
  EXPECT_EQ(counter->values, std::vector<int>{5});
  EXPECT_TRUE(sink->Has("W [GameEvent] Event triggered, but no one is listening!"));
}

TEST_F(ChannelTest, TheSameTypedCallbackRegistersOnce) {
  typed->RegisterListener({counter, &Counter::OnValue});
  typed->RegisterListener({counter, &Counter::OnValue});
  EXPECT_TRUE(sink->Has("W [GameEvent] Listener is already registered to the event 'OnValue'."));
  typed->Raise(1);
  EXPECT_EQ(counter->values, std::vector<int>{1});
}

TEST_F(ChannelTest, TheSameParameterlessCallbackRegistersTwice) {
  simple->RegisterListener({counter, &Counter::OnPing});
  simple->RegisterListener({counter, &Counter::OnPing});
  simple->Raise();
  EXPECT_EQ(counter->pings, 2);
  simple->UnregisterListener({counter, &Counter::OnPing});
  simple->Raise();
  EXPECT_EQ(counter->pings, 3);
  simple->UnregisterListener({counter, &Counter::OnPing});
  sink->lines.clear();
  simple->Raise();
  EXPECT_EQ(counter->pings, 3);
  EXPECT_TRUE(sink->Has("[GameEvent] Event 'OnOrb' triggered. Listeners registered: 0."));
}

TEST_F(ChannelTest, UnregisteringWhatWasNeverRegisteredWarnsAndRemovesNothing) {
  simple->RegisterListener({counter, &Counter::OnPing});
  Counter* other = world.CreateGameObject("Other")->AddComponent<Counter>();
  simple->UnregisterListener({other, &Counter::OnPing});
  EXPECT_TRUE(
      sink->Has("W [GameEvent] Attempting to unregister a listener that is not registered with the event 'OnOrb'."));
  typed->UnregisterListener({other, &Counter::OnValue});
  EXPECT_TRUE(
      sink->Has("W [GameEvent] Attempting to unregister a listener that is not registered with the event 'OnValue'."));
  simple->Raise();
  EXPECT_EQ(counter->pings, 1);
}

TEST_F(ChannelTest, NullListenersAreRefusedWithAnError) {
  typed->RegisterListener(nullptr);
  typed->UnregisterListener(nullptr);
  simple->RegisterListener(game::Callback<>());
  EXPECT_TRUE(sink->Has("E [GameEvent] Attempt to register a null listener on the event 'OnValue'."));
  EXPECT_TRUE(sink->Has("E [GameEvent] Attempt to unregister a null listener from the event 'OnValue'."));
  EXPECT_TRUE(sink->Has("E [GameEvent] Attempt to register a null listener on the event 'OnOrb'."));
  EXPECT_EQ(typed->ListenerCount(), 0);
  EXPECT_EQ(simple->ListenerCount(), 0);
}

TEST_F(ChannelTest, ARaiseCallsTheListAsItWasWhenItBegan) {
  std::vector<std::string> calls;
  game::Callback<int> late([&](int) { calls.push_back("late"); });
  game::Callback<int> second([&](int) { calls.push_back("second"); });
  game::Callback<int> first([&](int) {
    calls.push_back("first");
    typed->UnregisterListener(second);
    typed->RegisterListener(late);
  });
  typed->RegisterListener(first);
  typed->RegisterListener(second);
  typed->Raise(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  typed->UnregisterListener(first);
  typed->Raise(0);
  EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST_F(ChannelTest, ADestroyedListenerIsNeverCalled) {
  typed->RegisterListener({counter, &Counter::OnValue});
  simple->RegisterListener({counter, &Counter::OnPing});
  world.DestroyImmediate(&counter->gameObject());
  sink->lines.clear();
  typed->Raise(1);  // would call freed memory
  simple->Raise();
  EXPECT_TRUE(sink->Has("[GameEvent] Event 'OnValue' triggered. Listeners registered: 0."));
  EXPECT_EQ(typed->ListenerCount(), 0);
  EXPECT_EQ(simple->ListenerCount(), 0);
}

TEST_F(ChannelTest, UnmarkedChannelClassesStaySilentButWork) {
  auto* ints = world.Service<engine::Resources>().Add("Ints", std::make_unique<game::GameEventIntSO>());
  sink->lines.clear();
  ints->RegisterListener({counter, &Counter::OnValue});
  ints->Raise(4);
  EXPECT_EQ(counter->values, std::vector<int>{4});
  EXPECT_TRUE(sink->lines.empty());  // the marker is not inherited
}

TEST_F(ChannelTest, ChannelsLoadFromTheResourcesFolder) {
  world.Service<engine::Resources>().SetRoot(std::string(COILFIRE_TEST_ASSETS) + "/channels");
  auto* loaded = engine::Resources::Load<game::GameEventSO>("OrbCollected");
  ASSERT_NE(loaded, nullptr);
  loaded->RegisterListener({counter, &Counter::OnPing});
  loaded->Raise();
  EXPECT_EQ(counter->pings, 1);
  EXPECT_NE(engine::Resources::Load<game::GameEventXPStatSO>("DropXP"), nullptr);
}

}  // namespace

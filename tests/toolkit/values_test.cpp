/*
 * Checks the toolkit's small value types: a number with named modifiers, a timer, and a list
 * filled from pasted text, and then reads such values from JSON as fields of a struct. Most
 * expectations are worked numbers, so a change to a formula, a clamp or a rounding rule shows up
 * as a wrong value. The list and field tests also capture the log, because bad input is reported
 * there while the earlier values stay.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "game/toolkit/types/ConvertedList.hpp"
#include "game/toolkit/types/ModValue.hpp"
#include "game/toolkit/types/Timer.hpp"

using Brightforge::ModValue;
using Brightforge::Timer;

namespace {

TEST(ModValue, StandardTotalIsBasePlusBruteTimesMultiplier) {
  ModValue v(10.0f);
  EXPECT_FLOAT_EQ(v.TotalValue(), 10);
  v.AddModifier(ModValue::MOD_BRUTE, 5);
  // The multiplier starts at 1, so adding 0.5 makes it 1.5 and the total (10 + 5) * 1.5 = 22.5.
  v.AddModifier(ModValue::MOD_MULTIPLIER, 0.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(v), 22.5f);
  EXPECT_EQ(static_cast<int>(v), 22);
  // SetModifier replaces the 1.5 instead of adding to it: 15 * 2 = 30.
  v.SetModifier(ModValue::MOD_MULTIPLIER, 2);
  EXPECT_FLOAT_EQ(v, 30);
}

// Both values are exact ties. Truncation would turn 3.5 into 3, and rounding halves up would turn
// 2.5 into 3, so only rounding to even passes both.
TEST(ModValue, IntConversionRoundsHalvesToEven) {
  EXPECT_EQ(static_cast<int>(ModValue(2.5f)), 2);
  EXPECT_EQ(static_cast<int>(ModValue(3.5f)), 4);
}

TEST(ModValue, ModifiersStartAsTheNeutralPair) {
  ModValue v(1.0f);
  EXPECT_EQ(v.GetModifier("never"), 0);
  EXPECT_EQ(v.GetModifier(ModValue::MOD_MULTIPLIER), 1);
  EXPECT_EQ(v[ModValue::MOD_BRUTE], 0);
  v.AddModifier("extra", 3);
  EXPECT_EQ(v.GetModifier("extra"), 3);
  v.RemoveModifier("extra");
  EXPECT_EQ(v.GetModifier("extra"), 0);
  v.Reset();
  // Reset leaves the multiplier at 0, not at its starting 1, so by the standard formula the total
  // is 0 whatever the base.
  EXPECT_EQ(v.GetModifier(ModValue::MOD_MULTIPLIER), 0);
  EXPECT_EQ(v.TotalValue(), 0);
}

TEST(ModValue, GetterIsReadLiveUntilEvaluationIsTurnedOff) {
  float source = 4;
  // The lambda captures source by reference, so the later change to 9 is seen without telling the
  // value. The null second argument leaves the standard formula in place.
  ModValue v([&] { return source; }, nullptr);
  EXPECT_TRUE(v.EvaluateBaseValue());
  EXPECT_FLOAT_EQ(v.TotalValue(), 4);
  source = 9;
  EXPECT_FLOAT_EQ(v.BaseValue(), 9);
  v.SetEvaluateBaseValue(false);
  EXPECT_FALSE(v.EvaluateBaseValue());
  // With evaluation off the base is the stored value, which is 0 here; the last result of the
  // getter, 9, is not kept.
  EXPECT_FLOAT_EQ(v.TotalValue(), 0);
  v.UpdateBaseValue(2.0f);
  EXPECT_FLOAT_EQ(v.TotalValue(), 2);
}

TEST(ModValue, CustomTotalReplacesTheFormula) {
  ModValue v(3.0f, [](const ModValue& m) { return m.BaseValue() * 100; });
  v.AddModifier(ModValue::MOD_BRUTE, 50);
  // 3 * 100 = 300: the callback reads only the base, so the brute 50 has no effect.
  EXPECT_FLOAT_EQ(v, 300);
}

TEST(Timer, NonRestartingTimerStaysDone) {
  Timer t(2, false);
  // Ticks of 0.5 reach the duration of 2 on the fourth call. The fifth still answers true, and the
  // total goes on to 2.5 while the remaining time stays 0.
  const bool expected[] = {false, false, false, true, true};
  for (bool e : expected) EXPECT_EQ(t.Tick(0.5f), e);
  EXPECT_TRUE(t.IsDone());
  EXPECT_FLOAT_EQ(t.Remaining(), 0);
  EXPECT_FLOAT_EQ(t.TotalElapsed(), 2.5f);
}

TEST(Timer, RestartingTimerDropsTheOvershoot) {
  Timer t(1, true);
  EXPECT_TRUE(t.Tick(1.5f));
  EXPECT_FLOAT_EQ(t.Elapsed(), 0);
  EXPECT_FLOAT_EQ(t.TotalElapsed(), 1.5f);

  Timer steps = 1.0f;  // a bare duration restarts
  std::vector<bool> results;
  for (int i = 0; i < 6; ++i) results.push_back(steps.Tick(0.7f));
  // Each completion restarts from 0, so two ticks of 0.7 are needed every time. Carrying the
  // overshoot of 0.4 over would complete the third tick too, at 1.1.
  EXPECT_EQ(results, (std::vector<bool>{false, true, false, true, false, true}));
}

TEST(Timer, PauseFreezesEverythingAndResetUnpauses) {
  Timer t(3, false);
  t.Tick(1);
  t.Pause();
  // Unpaused, a tick of 5 would pass the duration of 3; paused, it moves neither counter.
  EXPECT_FALSE(t.Tick(5));
  EXPECT_FLOAT_EQ(t.Elapsed(), 1);
  EXPECT_FLOAT_EQ(t.TotalElapsed(), 1);
  t.Reset();
  EXPECT_FALSE(t.IsPaused());
  EXPECT_FLOAT_EQ(t.Elapsed(), 0);
  t.Pause();
  t.Continue();
  EXPECT_TRUE(t.Tick(3));
}

TEST(Timer, SettersClampIntoTheDuration) {
  Timer t(2, false);
  // 1.2 * 2 would be 2.4, cut to the duration of 2. A remaining time of -1 would likewise mean 3
  // elapsed.
  t.SetProgress(1.2f);
  EXPECT_FLOAT_EQ(t.Elapsed(), 2);
  t.SetRemaining(-1);
  EXPECT_FLOAT_EQ(t.Elapsed(), 2);
  t.SetElapsed(-3);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0);
  // The total is not clamped: 2.25 * 2 = 4.5, and the elapsed part is what is left after two full
  // rounds of 2.
  t.SetTotalProgress(2.25f);
  EXPECT_FLOAT_EQ(t.TotalElapsed(), 4.5f);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST(Timer, ZeroDurationCompletesEveryTickWithProgressOne) {
  Timer t(0, false);
  EXPECT_TRUE(t.Tick(0.016f));
  EXPECT_TRUE(t.Tick(0.016f));
  // The progress of a zero duration is defined as 1, since 0 divided by 0 would give NaN.
  EXPECT_FLOAT_EQ(t.Progress(), 1);
  EXPECT_FLOAT_EQ(t.TotalProgress(), 1);
  Timer negative(-1, false);
  EXPECT_FALSE(std::isnan(negative.Progress()));
  EXPECT_FLOAT_EQ(negative.Progress(), 1);
}

TEST(ConvertedList, IntsFromLinesAndSpaces) {
  engine::LogCapture log;
  game::ConvertedList<int> list;
  // Newlines and spaces both separate, and the blank line adds no item.
  list.autoSetterField = "10\n20\n\n30 40";
  EXPECT_TRUE(list.ValidateAndSet(true));
  EXPECT_EQ(list.values, (std::vector<int>{10, 20, 30, 40}));
  EXPECT_TRUE(log.Contains("Set 4 items from text"));
  EXPECT_TRUE(list.autoSetterField.empty());
  EXPECT_EQ(list[2], 30);
}

TEST(ConvertedList, BadPiecesAreSkippedAndNamed) {
  engine::LogCapture log;
  game::ConvertedList<float> list;
  list.autoSetterField = "1.5 x 2";
  // One piece that fails to parse does not fail the paste, as long as others give values.
  EXPECT_TRUE(list.ValidateAndSet(true));
  EXPECT_EQ(list.values, (std::vector<float>{1.5f, 2}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to parse line 'x' as float"));
}

TEST(ConvertedList, StringsStayAsWritten) {
  game::ConvertedList<std::string> list;
  list.autoSetterField = "BODY_BASIC BODY_HEALER";
  EXPECT_TRUE(list.ValidateAndSet(true));
  EXPECT_EQ(list.values, (std::vector<std::string>{"BODY_BASIC", "BODY_HEALER"}));
}

TEST(ConvertedList, PastesWithoutValuesFailAndKeepThePreviousValues) {
  struct Case {
    const char* text;
    bool warnsEmpty;
  };
  // Only the truly empty text gives the empty warning. Text of blanks has no pieces, and "1,2,3"
  // is a single piece that is not an int. In all three cases the pasted text stays in the field.
  const Case cases[] = {{"", true}, {"  \n \r\n ", false}, {"1,2,3", false}};
  for (const auto& c : cases) {
    engine::LogCapture log;
    game::ConvertedList<int> list{7, 8};
    list.autoSetterField = c.text;
    EXPECT_FALSE(list.ValidateAndSet(true)) << c.text;
    EXPECT_EQ(list.values, (std::vector<int>{7, 8})) << c.text;
    EXPECT_EQ(list.autoSetterField, c.text);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "AutoSetterField is empty"), c.warnsEmpty) << c.text;
    EXPECT_FALSE(log.Contains("items from text"));
  }
}

TEST(ConvertedList, TabsAndCommasAreNotSeparators) {
  EXPECT_FALSE(game::ConvertedList<int>::LinesToItems("").has_value());
  EXPECT_FALSE(game::ConvertedList<int>::LinesToItems(" \n").has_value());
  engine::LogCapture log;
  // The tab leaves "1\t2" as one piece, which is dropped as unreadable, while a leading plus or
  // minus is accepted.
  const auto items = game::ConvertedList<int>::LinesToItems("1\t2 +3 -4");
  ASSERT_TRUE(items.has_value());
  EXPECT_EQ(*items, (std::vector<int>{3, -4}));
}

}  // namespace

#include "engine/data/FieldReader.hpp"

namespace {

struct Tuning {
  ModValue damage;
  game::ConvertedList<float> costs;
  game::ObjectPair<std::string, int> row;
  COILFIRE_FIELDS(Tuning, damage, costs, row)
};

TEST(ValueFields, DataSetsTheBaseTheValuesAndThePairs) {
  Tuning t;
  engine::FieldReader reader("test");
  // A bare number sets the base of damage; with neutral modifiers the total equals it.
  reader.ReadObject(nlohmann::json::parse(R"({"damage": 12.5, "costs": {"values": [1, 2.5]},
                                               "row": {"Object1": "Forest", "Object2": 3}})"),
                    t);
  EXPECT_FLOAT_EQ(t.damage.TotalValue(), 12.5f);
  EXPECT_EQ(t.costs.values, (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(t.row.Object1, "Forest");
  EXPECT_EQ(t.row.Object2, 3);

  Tuning other;
  engine::LogCapture log;
  // The object form with baseValue sets the base too. The string that follows is neither form, so
  // it is logged and the 4 stays.
  reader.ReadObject(nlohmann::json::parse(R"({"damage": {"baseValue": 4}})"), other);
  EXPECT_FLOAT_EQ(other.damage.BaseValue(), 4);
  reader.ReadObject(nlohmann::json::parse(R"({"damage": "strong"})"), other);
  EXPECT_FLOAT_EQ(other.damage.BaseValue(), 4);
  EXPECT_FALSE(log.Lines().empty());
}

}  // namespace

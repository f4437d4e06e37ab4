/*
 * Checks the text CurrenciesHelper::Format makes of an amount, first over a table of values, then
 * under a locale that writes a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "game/data/economy/CurrenciesHelper.hpp"

using game::CurrenciesHelper;

namespace {

TEST(CurrenciesHelperTest, FormatWritesWholeNumbersAndThenShortAmounts) {
  // Halves go to the even neighbour (1.5 and 2.5 both give 2), but 150.7 and 999.9 lose their
  // fraction.
  const std::vector<std::pair<float, std::string>> cases = {
      {0.5f, "0"},      {1.5f, "2"},      {2.5f, "2"},      {42.5f, "42"},    {99.5f, "100"},  {150.7f, "150"},
      {999.9f, "999"},  {999, "999"},     {1000, "1K"},     {1005, "1.01K"},  {1234, "1.23K"}, {1500, "1.5K"},
      {9999, "10K"},    {12000, "12K"},   {12345, "12.3K"}, {99960, "100K"},  {99999, "100K"}, {100000, "100K"},
      {123456, "123K"}, {999999, "999K"}, {1000000, "1M"},  {2.5e6f, "2.5M"}, {3e9f, "3B"},    {4e12f, "4T"},
      {5e15f, "5Qa"},   {2e18f, "2"},     {-1500, "-1500"}, {-2.5f, "-2"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(CurrenciesHelper::Format(value), text) << "for " << value;
}

TEST(CurrenciesHelperTest, FormatKeepsThePointUnderADecimalCommaLocale) {
  // Copied, because the next setlocale call may overwrite the returned text.
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
  EXPECT_EQ(CurrenciesHelper::Format(1500), "1.5K");
  // The locale is process-wide, so it must go back for later tests.
  std::setlocale(LC_NUMERIC, old.c_str());
}

}  // namespace

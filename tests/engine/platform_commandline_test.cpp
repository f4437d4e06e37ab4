/*
 * Table-driven checks of the command line parser: a row pairs an argument list with what has to
 * come out of parsing it. Accepted rows carry a callback that inspects the parsed options, while
 * refused rows carry a fragment of the error text, so the rest of a message can be reworded
 * freely. The last test covers the argc/argv overload and the usage text. No state passes between
 * rows, since each parse returns its own result, and an accepted result has ok() checked before
 * its options are read.
 */
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.hpp"

using engine::CommandLine;
using engine::CommandLineOptions;

namespace {

TEST(CommandLine, GoodLines) {
  struct Case {
    std::vector<std::string> args;
    // Looks only at the fields its row is about; a change to another option passes unnoticed
    // there.
    std::function<void(const CommandLineOptions&)> check;
  };
  const Case cases[] = {
      {{},
       [](const CommandLineOptions& o) {
         EXPECT_FALSE(o.headless);
         EXPECT_FALSE(o.frames);
         // Without --frames the count falls back to 600; the next row shows a given 5 taking its
         // place.
         EXPECT_EQ(o.HeadlessFrames(), 600);
         EXPECT_FALSE(o.seed);
         EXPECT_FALSE(o.help);
       }},
      {{"--headless", "--frames", "5", "--seed", "7", "--data-dir", "/tmp/d"},
       [](const CommandLineOptions& o) {
         EXPECT_TRUE(o.headless);
         EXPECT_EQ(o.frames, 5);
         EXPECT_EQ(o.HeadlessFrames(), 5);
         EXPECT_EQ(o.seed, 7);
         EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
       }},
      {{"--frames=0", "--seed=-12"},
       [](const CommandLineOptions& o) {
         EXPECT_EQ(o.frames, 0);
         EXPECT_EQ(o.seed, -12);
       }},
      {{"--seed", "-2147483648"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.seed, -2147483647 - 1); }},
      {{"--scene", "Gameplay", "--assets", "my assets", "--screenshot", "out.png", "--save-key", "-k=ey with spaces"},
       [](const CommandLineOptions& o) {
         EXPECT_EQ(o.scene, "Gameplay");
         EXPECT_EQ(o.assets, std::filesystem::path("my assets"));
         EXPECT_EQ(o.screenshot, std::filesystem::path("out.png"));
         // A value may start with a single dash and contain spaces or '='. A following known
         // option such as --headless is not taken as a value, as the refused rows show.
         EXPECT_EQ(o.saveKey, "-k=ey with spaces");
       }},
      {{"--save-key=a=b"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.saveKey, "a=b"); }},
      {{"--help"}, [](const CommandLineOptions& o) { EXPECT_TRUE(o.help); }},
      {{"-h", "--headless"}, [](const CommandLineOptions& o) { EXPECT_TRUE(o.help && o.headless); }},
      {{"--debug-panel", "--debug-category", "UI Control"},
       [](const CommandLineOptions& o) {
         EXPECT_TRUE(o.debugPanel);
         EXPECT_EQ(o.debugCategory, "UI Control");
       }},
  };
  for (const auto& c : cases) {
    std::string line;
    // The joined line serves only the failure trace. Parse gets the vector, so "my assets" stays
    // one argument.
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const auto result = CommandLine::Parse(c.args);
    ASSERT_TRUE(result.ok()) << result.error;
    c.check(result.options);
  }
}

TEST(CommandLine, BadLinesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;  // a fragment of the message
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"stray"}, "unexpected argument"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "--headless"}, "--frames needs a value"},
      {{"--frames", "ten"}, "not a whole number"},
      {{"--frames", "-1"}, "must not be negative"},
      {{"--frames", "1.5"}, "not a whole number"},
      {{"--frames", "99999999999"}, "32-bit"},
      {{"--seed", "abc"}, "not a whole number"},
      {{"--seed", "4294967296"}, "32-bit"},
      {{"--scene", ""}, "not empty"},
      {{"--data-dir="}, "not empty"},
      {{"--headless=yes"}, "takes no value"},
      {{"--debug-panel=Game"}, "takes no value"},
      {{"--frames", "1", "--frames", "2"}, "given twice"},
      {{"--headless", "--headless"}, "given twice"},
      {{"--help", "--bogus"}, "unknown option"},
  };
  for (const auto& c : cases) {
    std::string line;
    // Brackets make an empty argument visible: {"--scene", ""} prints as "[--scene] []".
    for (const auto& a : c.args) line += "[" + a + "] ";
    const auto result = CommandLine::Parse(c.args);
    EXPECT_FALSE(result.ok()) << line;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << line << " -> " << result.error;
  }
}

TEST(CommandLine, ArgvFormSkipsTheProgramName) {
  const char* argv[] = {"coilfire", "--headless", "--frames", "3"};
  // The count of 4 includes argv[0]. Were it not skipped, "coilfire" would be refused like "stray"
  // above.
  const auto result = CommandLine::Parse(4, argv);
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result.options.headless);
  EXPECT_EQ(result.options.frames, 3);
  // Kept by hand: a new option is checked against the usage text only once it is added here.
  for (const char* option : {"--headless", "--frames", "--seed", "--data-dir", "--scene", "--assets", "--screenshot",
                             "--save-key", "--debug-panel", "--debug-category", "--help"}) {
    EXPECT_NE(CommandLine::Usage().find(option), std::string::npos) << option;
  }
}

}  // namespace

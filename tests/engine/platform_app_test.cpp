/*
 * Tests the platform layer in two ways: by running the built application as a child process, and
 * by calling the platform classes in this process. The AppBinary tests go through RunApp, which
 * builds a shell command, keeps the run inside a temporary directory and collects the exit code,
 * standard output and standard error; they are skipped when COILFIRE_BIN_DIR is not set. The other
 * tests change settings shared by the whole process, such as environment variables, the data
 * directory override and registered hooks. They therefore put back or remove what they changed,
 * since later tests may read the same state.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/AppHooks.hpp"
#include "engine/platform/AppSettings.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DataDirectory.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/RunReport.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "engine/scene/SceneManager.hpp"
#include "platform_temp_dir.hpp"

using namespace engine;

namespace {

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
 public:
  // A null value unsets the variable. The old value is copied because the pointer from getenv may
  // stop being valid once the environment changes.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty old_ means the variable did not exist, so it is removed again instead of being set
    // to an empty text.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object. The callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Wraps a text in single quotes for the shell. A quote inside it closes the quoting, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct AppRun {
  // Stays -1 when the application could not be started or did not exit normally, so it cannot be
  // mistaken for one of the exit codes the tests expect.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the built application with HOME and XDG_DATA_HOME inside `sandbox`, so that no run can
// reach the real data directory.
AppRun RunApp(const TempDir& sandbox, const std::string& arguments) {
  const char* bin = std::getenv("COILFIRE_BIN_DIR");
  AppRun run;
  if (bin == nullptr) return run;
  const auto errFile = sandbox / "stderr.txt";
  // COILFIRE_DATA_DIR is removed because it would take precedence over the XDG_DATA_HOME set here.
  // The arguments are inserted as they are, so callers must quote paths themselves. Standard error
  // goes to a file because popen reads just one stream.
  const std::string command = "env -u COILFIRE_DATA_DIR HOME=" + Quote(sandbox.path().string()) +
                              " XDG_DATA_HOME=" + Quote((sandbox / "xdg").string()) + " " +
                              Quote(std::string(bin) + "/app/coilfire") + " " + arguments + " 2>" +
                              Quote(errFile.string());
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  // The output is read to its end before this wait; a child blocked on a full pipe would otherwise
  // never exit. Only afterwards is the error file complete.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile(errFile);
  return run;
}

class AppBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running.
    if (std::getenv("COILFIRE_BIN_DIR") == nullptr) GTEST_SKIP() << "COILFIRE_BIN_DIR is not set";
  }
  TempDir sandbox_;
};

TEST_F(AppBinary, HeadlessRunPrintsOneJsonLine) {
  const auto dataDir = sandbox_ / "data";
  const AppRun run = RunApp(sandbox_, "--headless --frames 5 --seed 7 --data-dir " + Quote(dataDir.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '\n');
  // The first newline is also the last character, so the output is exactly one line.
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "more than one line: " << run.out;
  const auto json = nlohmann::json::parse(run.out);
  ASSERT_TRUE(json["scene"].is_string());
  EXPECT_FALSE(json["scene"].get<std::string>().empty());
  EXPECT_EQ(json["frames"], 5);
  EXPECT_EQ(json["seed"], 7);
  // Compares the raw text because parsing loses the order of the fields: scene has to come first.
  EXPECT_EQ(run.out.rfind("{\"scene\":", 0), 0u) << run.out;
  // The data directory given was the one made and used; nothing went to the default one.
  EXPECT_TRUE(std::filesystem::is_directory(dataDir));
  EXPECT_FALSE(std::filesystem::exists(sandbox_ / "xdg"));
}

TEST_F(AppBinary, ACorruptPreferenceFileIsKeptAsideByTheRun) {
  const auto dataDir = sandbox_ / "data";
  std::filesystem::create_directories(dataDir);
  WriteFile(dataDir / "prefs.json", "{ not json");
  const AppRun run = RunApp(sandbox_, "--headless --frames 1 --seed 1 --data-dir " + Quote(dataDir.string()));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The message must name the file, and the run still succeeds.
  EXPECT_NE(run.err.find((dataDir / "prefs.json").string()), std::string::npos) << run.err;
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dataDir)) {
    // The unreadable file is kept under a new name that starts with this prefix. What follows the
    // prefix is not fixed, so the test searches the directory, and it expects one copy with the
    // content unchanged.
    if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
      ++kept;
      EXPECT_EQ(ReadFile(e.path()), "{ not json");
    }
  }
  EXPECT_EQ(kept, 1);
}

TEST_F(AppBinary, ARunWithoutASeedPrintsTheSeedItChose) {
  const AppRun run = RunApp(sandbox_, "--headless --frames 1 --data-dir " + Quote((sandbox_ / "d").string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  ASSERT_TRUE(json["seed"].is_number_integer());
  // The chosen seed is also printed as an option, ready to be passed to another run to repeat this
  // one.
  EXPECT_NE(run.err.find("--seed " + std::to_string(json["seed"].get<long long>())), std::string::npos) << run.err;
}

TEST_F(AppBinary, BadCommandLinesExitWithTwoAndTheUsage) {
  // Covers an unknown option, a value that is not a number, a missing value, a repeated option and
  // an unknown scene. Each must leave standard output empty, so a reader of the JSON line gets
  // nothing instead of half a result.
  for (const char* arguments : {"--bogus", "--headless --frames ten", "--headless --frames", "--seed 1 --seed 2",
                                "--headless --scene NoSuchScene --data-dir ."}) {
    const AppRun run = RunApp(sandbox_, arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_TRUE(run.out.empty()) << arguments << ": " << run.out;
    EXPECT_FALSE(run.err.empty()) << arguments;
  }
  EXPECT_NE(RunApp(sandbox_, "--bogus").err.find("usage: coilfire"), std::string::npos);
  const AppRun help = RunApp(sandbox_, "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: coilfire"), std::string::npos);
}

TEST_F(AppBinary, AnUnusableDataDirectoryStopsTheRun) {
  WriteFile(sandbox_ / "file", "x");
  // A directory cannot be created beneath a regular file. This is a failure of the run and exits
  // with 1, unlike a bad command line, which exits with 2.
  const AppRun run = RunApp(sandbox_, "--headless --frames 1 --data-dir " + Quote((sandbox_ / "file" / "d").string()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("data directory"), std::string::npos) << run.err;
}

TEST_F(AppBinary, AnAssetsFolderThatIsMissingEmptyOrAFileIsABadOption) {
  std::filesystem::create_directories(sandbox_ / "empty");
  std::filesystem::create_directories(sandbox_ / "pictures" / "ui");
  WriteFile(sandbox_ / "pictures" / "ui" / "logo.svg", "<svg/>");
  WriteFile(sandbox_ / "file.json", "{}");
  // The pictures folder shows that having files is not enough: it holds an image and is still
  // refused.
  const std::filesystem::path cases[] = {sandbox_ / "missing", sandbox_ / "empty", sandbox_ / "pictures",
                                         sandbox_ / "file.json"};
  for (const auto& assets : cases) {
    SCOPED_TRACE(assets.string());
    const AppRun run = RunApp(sandbox_, "--headless --frames 1 --seed 1 --assets " + Quote(assets.string()) +
                                            " --data-dir " + Quote((sandbox_ / "data").string()));
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(assets.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--assets"), std::string::npos) << run.err;
  }
  // The game's own folder, named the same way, plays.
  const AppRun run =
      RunApp(sandbox_, "--headless --frames 1 --seed 1 --assets " + Quote(Paths::DefaultAssets().string()) +
                           " --data-dir " + Quote((sandbox_ / "data").string()));
  // Without this run the loop above could pass simply because --assets was always refused.
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(DataDirectory, PrecedenceOfTheSources) {
  using P = std::filesystem::path;
  struct Case {
    std::optional<P> override;
    const char* env;
    const char* xdg;
    const char* home;
    P expected;
  };
  // The override and the environment value are used as they stand, while the XDG and home paths
  // get the application's own folder added. A relative XDG path is ignored and the home folder is
  // used. With no source at all the result is an empty path.
  const Case cases[] = {
      {P("/opt/d"), "/env", "/xdg", "/home/u", "/opt/d"},
      {std::nullopt, "/env", "/xdg", "/home/u", "/env"},
      {std::nullopt, "", "/xdg", "/home/u", "/xdg/coilfire"},
      {std::nullopt, nullptr, "/xdg", "/home/u", "/xdg/coilfire"},
      {std::nullopt, nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/coilfire"},
      {std::nullopt, nullptr, "", "/home/u", "/home/u/.local/share/coilfire"},
      {std::nullopt, nullptr, nullptr, nullptr, P()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataDirectory::ResolveFrom(c.override, c.env, c.xdg, c.home), c.expected) << c.expected;
  }
}

TEST(DataDirectory, EnsureCreatesTheDirectoryOrSaysWhyNot) {
  TempDir dir;
  // Neither level exists yet, so Ensure has to create the parent as well.
  DataDirectory::SetOverride(dir / "a" / "b");
  EXPECT_EQ(DataDirectory::Ensure(), dir / "a" / "b");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
  auto store = PreferenceStore::OpenInDataDirectory();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->file(), dir / "a" / "b" / "prefs.json");

  WriteFile(dir / "plain", "x");
  // A regular file stands where the directory should be. Ensure must fail and name both the path
  // and the option that changes it, and no preference store may be opened.
  DataDirectory::SetOverride(dir / "plain");
  {
    LogCapture log;
    std::string error;
    EXPECT_FALSE(DataDirectory::Ensure(&error));
    EXPECT_NE(error.find((dir / "plain").string()), std::string::npos) << error;
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
    EXPECT_EQ(PreferenceStore::OpenInDataDirectory(), nullptr);
  }
  // The override is shared by the whole process, so it must not outlive this test's directory.
  DataDirectory::SetOverride({});
  EXPECT_FALSE(DataDirectory::Override());
}

TEST(SystemInfo, DeviceFacts) {
  struct Case {
    const char* meminfo;
    std::optional<int> megabytes;
  };
  // The value is in kB and is divided by 1024, rounding down: 16309412 / 1024 = 15927.2 gives
  // 15927. The line may stand anywhere in the text, and a missing or unreadable number gives no
  // value instead of 0.
  const Case cases[] = {
      {"MemTotal:       16309412 kB\nMemFree:  100 kB\n", 15927},
      {"MemFree: 5 kB\nMemTotal: 3072000 kB\n", 3000},
      {"MemTotal: 3073024 kB", 3001},
      {"MemFree: 5 kB\n", std::nullopt},
      {"MemTotal: lots\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemInfo::ParseMemTotalMegabytes(c.meminfo), c.megabytes) << c.meminfo;
  // The real machine's values differ from one to the next, so only lower limits can be checked.
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  EXPECT_GE(SystemInfo::processorCount(), 1);
  struct CpuCase {
    const char* cpuinfo;
    std::optional<std::string> name;
  };
  // The first model name wins, and text without one falls back to the Model line. A name made of
  // blanks counts as none.
  const CpuCase cpus[] = {
      {"processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\nmodel name: other\n",
       "Intel(R) Xeon(R) CPU @ 2.20GHz"},
      {"processor : 0\nBogoMIPS : 108\n\nModel : Raspberry Pi 4 Model B Rev 1.4\n", "Raspberry Pi 4 Model B Rev 1.4"},
      {"model name\t:   \nprocessor: 1\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cpus) EXPECT_EQ(SystemInfo::ParseProcessorName(c.cpuinfo), c.name) << c.cpuinfo;
  EXPECT_FALSE(SystemInfo::processorType().empty());
  EXPECT_FALSE(SystemInfo::supportsVibration());

  {
    ScopedEnv env("COILFIRE_GRAPHICS_DEVICE", nullptr);
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "software");
  }
  {
    ScopedEnv env("COILFIRE_GRAPHICS_DEVICE", "Test GPU");
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Test GPU");
    SystemInfo::SetGraphicsDeviceName("Renderer X");
    // A name set by the program wins over the environment variable, which is still set here.
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Renderer X");
    SystemInfo::SetGraphicsDeviceName("");
  }
}

TEST(Application, SettingsAndFacts) {
  // Expects the default, so this relies on no earlier test in the process leaving another rate
  // behind. For the same reason the rate is set back to 60 below.
  EXPECT_EQ(Application::targetFrameRate(), 60);
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  Application::SetTargetFrameRate(60);
  Application::SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::NeverSleep);
  Application::SetSleepTimeout(SleepTimeout::SystemSetting);
  EXPECT_EQ(Application::version(), COILFIRE_VERSION);
#ifdef COILFIRE_DEVELOPMENT_BUILD
  // The expected answer is chosen when this test is compiled, so it must be built with the same
  // setting as the engine.
  EXPECT_TRUE(Application::isDevelopmentBuild());
#else
  EXPECT_FALSE(Application::isDevelopmentBuild());
#endif
  EXPECT_EQ(Application::platformName(), "Linux");
}

TEST(AppSettings, SaveKeyOverrideComesFromTheSettingThenTheEnvironment) {
  // Clears a setting that an earlier test may have left, as it would hide the environment.
  AppSettings::Remove(AppSettings::kSaveKey);
  {
    ScopedEnv env("COILFIRE_SAVE_KEY", nullptr);
    EXPECT_FALSE(AppSettings::SaveKeyOverride());
  }
  ScopedEnv env("COILFIRE_SAVE_KEY", "from-env");
  EXPECT_EQ(AppSettings::SaveKeyOverride(), "from-env");
  AppSettings::Set(AppSettings::kSaveKey, "from-option");
  EXPECT_EQ(AppSettings::SaveKeyOverride(), "from-option");
  AppSettings::Remove(AppSettings::kSaveKey);
  // The variable is still set until the end of the test, so removing the setting brings the
  // environment's value back.
  EXPECT_EQ(AppSettings::SaveKeyOverride(), "from-env");
}

TEST(Paths, AssetsFolderCanBeSetAndRestored) {
  // Read before the change, so that the last check can tell whether the same default returns.
  const auto fallback = Paths::DefaultAssets();
  EXPECT_EQ(fallback.filename(), "assets");
  Paths::SetAssets("/somewhere/else");
  EXPECT_EQ(Paths::Assets(), std::filesystem::path("/somewhere/else"));
  Paths::SetAssets({});
  EXPECT_EQ(Paths::Assets(), fallback);
}

TEST(RunReport, FieldsFollowTheFixedOnesInOrder) {
  RunReport::AddField("platformTestB", [] { return nlohmann::json{{"x", 1}}; });
  RunReport::AddField("platformTestA", [] { return nlohmann::json("text \"quoted\""); });
  RunReport::AddField("platformTestB", [] { return nlohmann::json(2); });  // replaces, keeps its place
  // The function is called when the line is built, not when it is added, so the exception comes up
  // inside Line. It costs this field its value, which becomes null, and is logged; the other
  // fields are still written.
  RunReport::AddField("platformTestThrows", []() -> nlohmann::json { throw std::runtime_error("boom"); });
  LogCapture log;
  // The name seed belongs to a fixed field, so the call is refused and logged.
  EXPECT_FALSE(RunReport::AddField("seed", [] { return nlohmann::json(0); }));
  const std::string line = RunReport::Line("Sc\"ene", 5, -7);
  // Removed before the checks, so that a failure cannot leave test fields in later reports.
  RunReport::RemoveField("platformTestA");
  RunReport::RemoveField("platformTestB");
  RunReport::RemoveField("platformTestThrows");

  EXPECT_EQ(line.rfind(R"({"scene":"Sc\"ene","frames":5,"seed":-7)", 0), 0u) << line;
  // B stands before A because fields keep the order in which they were first added, and B holds 2
  // from its replacement. The text is searched for instead of compared at a fixed place, so fields
  // registered elsewhere may come before or after it.
  const auto at = line.find(R"("platformTestB":2,"platformTestA":"text \"quoted\"","platformTestThrows":null)");
  EXPECT_NE(at, std::string::npos) << line;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"seed\""));
  const auto json = nlohmann::json::parse(line);
  EXPECT_EQ(json["seed"], -7);
}

TEST(AppHooks, StartUpsFillTheBuildListInOrder) {
  std::vector<std::string> order;
  AppHooks::AddStartUp("platform-test-1", [&](World& w) {
    order.push_back("1");
    // The scene is only looked up by name and never loaded, so it needs no real content.
    w.scenes().AddToBuildList("PlatformTestScene", nullptr);
  });
  AppHooks::AddStartUp("platform-test-throws", [&](World&) {
    order.push_back("throws");
    throw std::runtime_error("bad start-up");
  });
  AppHooks::AddStartUp("platform-test-2", [&](World&) { order.push_back("2"); });
  World world;
  {
    LogCapture log;
    AppHooks::RunStartUp(world);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad start-up"));
  }
  // The functions hold a reference to the local order list and must be gone before it is, or a
  // later RunStartUp would write to a dead object.
  AppHooks::RemoveStartUp("platform-test-1");
  AppHooks::RemoveStartUp("platform-test-throws");
  AppHooks::RemoveStartUp("platform-test-2");
  // The start-up that throws is logged, and the one after it still runs.
  EXPECT_EQ(order, (std::vector<std::string>{"1", "throws", "2"}));
  EXPECT_GE(world.scenes().BuildIndexOf("PlatformTestScene"), 0);
  // With a scene registered, no placeholder is added.
  EXPECT_EQ(world.scenes().BuildIndexOf(AppHooks::kEmptyScene), -1);
}

}  // namespace

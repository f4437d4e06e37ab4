// The game's resources folder damaged in the ways trials found: whatever the damage, the report
// names the file, the asset keeps its code defaults and the Gameplay scene is still built.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/DataDirectory.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/stage/GameManager.hpp"
#include "services/fakes/RecordingServices.hpp"
#include "tests/data/SaveFixture.hpp"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Binary mode hands the bytes to the damage functions without newline translation. A file that
// can't be opened gives an empty string.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The asset's declared fields as data, or those of a fresh instance of its class once loaded (its
// code defaults).
nlohmann::json Fields(const engine::Asset& asset, bool defaults) {
  const engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
  // typeid on a reference to a polymorphic object gives its dynamic type, so the derived asset
  // class is looked up although the parameter is an Asset.
  const engine::ClassInfo* info = registry.Find(std::type_index(typeid(asset)));
  nlohmann::json out = nlohmann::json::object();
  if (!info || !info->writeFields) return out;
  if (!defaults) {
    // The cast yields the address of the most derived object, which the type-erased writer
    // expects; the Asset base need not sit at that address.
    info->writeFields(dynamic_cast<const void*>(&asset), out);
    return out;
  }
  // raw points at the whole object and goes to writeFields below, while Upcast turns it into the
  // Asset pointer that owns and deletes it.
  void* raw = info->create();
  std::unique_ptr<engine::Asset> fresh(
      static_cast<engine::Asset*>(engine::ClassRegistry::Upcast(*info, raw, *registry.InfoOf<engine::Asset>())));
  // Anything OnLoaded adjusts counts as part of the defaults, so it has to run before the fields
  // are written.
  fresh->OnLoaded();
  info->writeFields(raw, out);
  return out;
}

std::string AllLines(const LogCapture& log) {
  std::string out;
  for (const auto& l : log.Lines()) out += l.text + "\n";
  return out;
}

class DamagedAssets : public testing_data::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    engine::DataDirectory::SetOverride(dir / "data");
    services::Services::Install(std::static_pointer_cast<services::IAnalyticsService>(analytics));
    // One recorder stands in for two services; the cast says which interface it is installed as.
    services::Services::Install(std::static_pointer_cast<services::IAttributionService>(analytics));
    services::Services::Install(std::static_pointer_cast<services::IRemoteConfigService>(remote));
    services::Services::Install(std::static_pointer_cast<services::IGameServices>(gameServices));
  }
  void TearDown() override {
    SaveFixture::TearDown();
    // Both paths are set through static calls, so they are emptied here to keep the next test from
    // inheriting this one's folders.
    engine::Paths::SetAssets({});
    engine::DataDirectory::SetOverride({});
  }

  // Declared ahead of the fakes, so it is constructed before them and destroyed after them.
  services::ScopedServices scoped;
  std::shared_ptr<services::RecordingAnalytics> analytics = std::make_shared<services::RecordingAnalytics>();
  std::shared_ptr<services::FakeRemoteConfig> remote = std::make_shared<services::FakeRemoteConfig>();
  std::shared_ptr<services::FakeGameServices> gameServices = std::make_shared<services::FakeGameServices>();
};

TEST_F(DamagedAssets, EachDamageIsNamedWithItsFileAndTheGameplaySceneStillBuilds) {
  struct Case {
    const char* file;  // under assets/
    std::function<std::string(std::string)> damage;
    // The asset's field that must keep its code default; "*" for all of them, "" to check none.
    const char* defaulted;
    // Text that must share a log line with the file's path.
    const char* reason;
  };
  // Changes the first occurrence. The returned lambda copies both strings because it outlives this
  // call.
  auto replace = [](std::string from, std::string to) {
    return [from, to](std::string text) {
      const std::size_t at = text.find(from);
      // Without the throw, an edited asset would let a case run undamaged.
      if (at == std::string::npos) throw std::runtime_error("the asset no longer holds " + from);
      return text.replace(at, from.size(), to);
    };
  };
  // 1e999 is beyond a double (about 1.8e308), so parsing itself fails. 1e300 still fits a double
  // and gets past the parser, which is why that case expects the field's name as the reason.
  const std::vector<Case> cases = {
      {"stage/difficulty/LevelMultipliers_standard.json", replace("1.064", "1e999"), "*", "number overflow"},
      {"data/Settings.json", [](std::string text) { return text.substr(0, text.size() / 2); }, "*", "not valid JSON"},
      {"data/economy/GunsConfig.json", replace("\"basePower\": 100", "\"basePower\": 1e300"), "basePower", "basePower"},
      {"stage/GameplayScene.json", replace("\"GameplaySceneConfig\"", "\"GameplaySceneConfg\""), "*",
       "GameplaySceneConfg"},
      {"stage/stages/Stage_01.json", replace("\"Middle\"", "\"Sideways\""), "", "Sideways"},
      {"stage/StagesProgression.json", replace("\"Stage_01\"", "42"), "stages", "stages[0]"},
      {"AssetHubConfig.json", replace("\"key\": \"ProgressConfig\"", "\"key\": -1e999"), "*", "number overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto assets = dir / "assets";
    // Clears the previous case's damage; the copy below would also fail on files that already
    // exist.
    std::filesystem::remove_all(assets);
    std::filesystem::copy(engine::Paths::DefaultAssets(), assets, std::filesystem::copy_options::recursive);
    const std::string damaged = c.damage(ReadText(assets / c.file));
    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the folder is put to use.
    std::ofstream(assets / c.file, std::ios::binary | std::ios::trunc) << damaged;
    engine::Paths::SetAssets(assets);

    // The old world is gone before Reopen and the new one comes after it, so neither spans the
    // switch to the damaged folder.
    world.reset();
    Reopen();
    world = std::make_unique<engine::World>();
    // In place before registration and loading, since either may report the damage, and new for
    // each case so an earlier report can't satisfy this one.
    LogCapture log;
    game::GameScenes::Register(*world);
    engine::SceneManager& scenes = world->scenes();
    ASSERT_NO_THROW({
      game::ProgressService::LoadAllProgress();
      ASSERT_TRUE(scenes.LoadSceneNow(scenes.BuildIndexOf("Gameplay")));
      world->StepFrames(120);
    });

    const std::string display = "assets/" + std::string(c.file);
    bool named = false;
    // Level, path and reason must meet in a single line; spread over several lines they don't
    // count.
    for (const auto& line : log.Lines())
      named = named || (line.level != LogLevel::Info && line.text.find(display) != std::string::npos &&
                        line.text.find(c.reason) != std::string::npos);
    EXPECT_TRUE(named) << AllLines(log);
    EXPECT_FALSE(log.Contains("threw")) << AllLines(log);
    EXPECT_EQ(scenes.GetActiveScene().name, "Gameplay");
    EXPECT_NE(world->Find("Gunner"), nullptr) << "the scene is built";
    EXPECT_NE(game::GameManager::Instance(), nullptr);

    // Assets are looked up by bare name: "data/economy/GunsConfig.json" becomes "GunsConfig".
    const std::string stem = std::filesystem::path(c.file).stem().string();
    if (*c.defaulted) {
      const engine::Asset* asset = engine::Resources::Load<engine::Asset>(stem);
      ASSERT_NE(asset, nullptr) << "the asset is there, with its code defaults";
      const nlohmann::json fields = Fields(*asset, false), defaults = Fields(*asset, true);
      if (std::string(c.defaulted) == "*") {
        EXPECT_EQ(fields, defaults);
      } else {
        // Just the damaged field has to fall back; the rest of the file may still load and differ
        // from the defaults.
        EXPECT_EQ(fields[c.defaulted], defaults[c.defaulted]);
      }
    }
  }
}

}  // namespace

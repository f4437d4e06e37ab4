#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "fuzz/FuzzTargets.hpp"
#include "fuzz/Scratch.hpp"

namespace fuzz {

// The bytes as one asset file in a resources folder of its own, loaded by name as the game loads
// its assets (by type name, with every field read and the asset's own check after loading). Names
// the asset gives of other assets resolve in the game's folder.
int AssetLoader(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  engine::World& world = GameWorld();
  const std::filesystem::path dir = ScratchDirectory() / "assets";
  std::filesystem::create_directories(dir);
  WriteBytes(dir / "fuzzed.json", data, size);

  engine::Resources resources(world);
  resources.SetRoot(dir);
  engine::Asset* asset = resources.LoadAsset<engine::Asset>("fuzzed");
  if (asset && !resources.IsLoaded("fuzzed")) Fail("asset loader", "an asset was given but not kept");
  resources.UnloadAll();
  return 0;
}

}  // namespace fuzz

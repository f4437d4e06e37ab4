#include <bit>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "fuzz/FuzzTargets.hpp"
#include "fuzz/Scratch.hpp"

namespace fuzz {

namespace {

bool SameValue(const engine::PreferenceStore& a, const engine::PreferenceStore& b, const std::string& key) {
  const auto type = a.TypeOf(key);
  if (type != b.TypeOf(key)) return false;
  switch (*type) {
    case engine::PreferenceStore::Type::String:
      return a.GetString(key) == b.GetString(key);
    case engine::PreferenceStore::Type::Int:
      return a.GetInt(key) == b.GetInt(key);
    case engine::PreferenceStore::Type::Float:
      // Bit for bit, so that NaN and the zero's sign count too.
      return std::bit_cast<std::uint32_t>(a.GetFloat(key)) == std::bit_cast<std::uint32_t>(b.GetFloat(key)) ||
             (std::isnan(a.GetFloat(key)) && std::isnan(b.GetFloat(key)));
  }
  return false;
}

}  // namespace

// The bytes as the preference file. A file the store reads must come back the same after a save,
// and one it refuses must be kept aside untouched.
int PreferenceStoreReader(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  const std::filesystem::path dir = ScratchDirectory() / "prefs";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / engine::PreferenceStore::kFileName;
  WriteBytes(file, data, size);

  engine::PreferenceStore store(file);
  if (!store.keptAside().empty()) {
    if (!store.Keys().empty()) Fail("preference store", "a refused file left entries behind");
    if (std::filesystem::file_size(store.keptAside()) != size) Fail("preference store", "the kept-aside file changed");
    return 0;
  }
  // A change and its undoing make the store write what it read.
  store.SetInt("fuzz-marker", 1);
  store.DeleteKey("fuzz-marker");
  if (!store.Save()) Fail("preference store", "a store read from its file cannot be saved");

  const engine::PreferenceStore again(file);
  if (!again.keptAside().empty()) Fail("preference store", "a saved store does not read back");
  if (again.Keys() != store.Keys()) Fail("preference store", "the keys changed through a save");
  for (const std::string& key : store.Keys())
    if (!SameValue(store, again, key)) Fail("preference store", "the value of \"" + key + "\" changed through a save");
  return 0;
}

}  // namespace fuzz

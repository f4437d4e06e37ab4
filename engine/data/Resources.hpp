#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/data/Asset.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace engine {

class World;

// The resources folder of one World. Every file <any folder>/<name>.json under the root holds one
// asset, {"type": "<registered type>", "fields": {...}}; the file's stem is the asset's name.
// The folder "templates" at the root holds template overrides, not assets. The folder is indexed
// on first use. Loaded assets are owned here until unloaded or the world ends.
class Resources {
 public:
  explicit Resources(World& world);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // The root new Resources start with: Paths::Assets(), which the application sets (--assets).
  static void SetDefaultRoot(std::filesystem::path root);
  static std::filesystem::path DefaultRoot();

  // Points this world's resources at another folder; the index is rebuilt on next use and
  // assets already loaded stay.
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // The asset by name, loaded and cached on first use; null (logged) when there is no such file
  // or it is not a T. A file with bad JSON still gives the asset, with its code defaults.
  template <class T = Asset>
  T* LoadAsset(std::string_view name) {
    std::string why;
    Asset* asset = LoadImpl(name, ClassRegistry::Instance().InfoOf<T>(), &IsA<T>, &why);
    if (!asset) Report(why);
    return dynamic_cast<T*>(asset);
  }
  // Every asset (in files and added in code) whose type derives from T, ordered by name.
  template <class T = Asset>
  std::vector<T*> LoadAllAssets() {
    std::vector<T*> out;
    for (Asset* a : LoadAllImpl(ClassRegistry::Instance().InfoOf<T>(), &IsA<T>)) out.push_back(dynamic_cast<T*>(a));
    return out;
  }

  // The same on World::Current().
  template <class T = Asset>
  static T* Load(std::string_view name) {
    return Current().LoadAsset<T>(name);
  }
  template <class T = Asset>
  static std::vector<T*> LoadAll() {
    return Current().LoadAllAssets<T>();
  }

  // Adds an asset made in code under the name (replacing one loaded before); runs its OnLoaded.
  Asset* Add(std::string name, std::unique_ptr<Asset> asset);
  template <class T>
  requires std::is_base_of_v<Asset, T> T* Add(std::string name, std::unique_ptr<T> asset) {
    T* raw = asset.get();
    Add(std::move(name), std::unique_ptr<Asset>(std::move(asset)));
    return raw;
  }

  // Frees the asset (references to it turn null); a later Load reads the file again.
  bool Unload(std::string_view name);
  void UnloadAll();
  bool IsLoaded(std::string_view name) const;
  // Names of every asset file and every asset added in code.
  std::vector<std::string> AssetNames();

  // How reports name a file under the root: "<root folder name>/<relative path>".
  std::string DisplayPath(const std::filesystem::path& file) const;

  // The named asset if it derives from `want` (checked by `isA` when given, else through the
  // registry), else null and `why`. Used by the typed forms and by AssetRef fields.
  Asset* LoadImpl(std::string_view name, const ClassInfo* want, bool (*isA)(Asset*), std::string* why);

 private:
  struct Entry {
    std::filesystem::path file;  // empty for assets added in code
    std::unique_ptr<Asset> asset;
  };

  template <class T>
  static bool IsA(Asset* asset) {
    return dynamic_cast<T*>(asset) != nullptr;
  }
  static Resources& Current();
  static void Report(const std::string& why);

  void EnsureIndexed();
  std::vector<Asset*> LoadAllImpl(const ClassInfo* want, bool (*isA)(Asset*));
  static bool Matches(Asset* asset, const ClassInfo* want, bool (*isA)(Asset*));
  Asset* LoadFile(Entry& entry, const std::string& name, const ClassInfo* want, bool (*isA)(Asset*),
                  const nlohmann::json* parsed, std::string* why);

  std::filesystem::path root_;
  std::map<std::string, Entry, std::less<>> entries_;
  bool indexed_ = false;
};

}  // namespace engine

/*
 * Maps asset names to JSON files under a root folder and turns those files into objects on first
 * request. The index is built lazily: lookups call EnsureIndexed, which scans the folder once, and
 * only changing the root makes it scan again. The shared state is entries_, where an entry may
 * hold a file, a loaded asset or both, and each entry's asset is owned there while callers get
 * plain pointers. Single lookups and bulk loads both go through LoadFile, which picks the class,
 * creates the object, caches it, fills its fields and then calls OnLoaded. Malformed content
 * usually costs an asset its field values rather than its existence, while type conflicts give
 * null and a reason.
 */
#include "engine/data/Resources.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/platform/Paths.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Strips a trailing separator, so "game/assets/" becomes "game/assets". Without this the root
// would have an empty filename(), which DisplayPath and the messages in LoadImpl print.
fs::path Normalised(fs::path p) {
  p = p.lexically_normal();
  if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();
  return p;
}

// Whole-file reads parse several times faster than parsing from the stream.
bool ReadText(const fs::path& file, std::string& out) {
  // Only a file that cannot be opened gives false. An empty file succeeds with empty text and is
  // then rejected by the JSON parser.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = std::move(buffer).str();
  return true;
}

const char* const kFileForm = "{\"type\": \"<asset type>\", \"fields\": {...}}";

// The type name at the head of a file that is not valid JSON, when it is still legible there: the
// asset can then be made with its code defaults even where the asker does not know its type.
std::string SalvageTypeName(std::string_view text) {
  // A plain text search, since the parser has already refused the file. For {"type": "Door",
  // "fields": { the key is found at 1, the colon at 7, and the result is Door. An empty result
  // means that no usable name was found.
  const std::size_t key = text.find("\"type\"");
  if (key == std::string_view::npos) return {};
  // 6 is the length of "type" with both its quotes.
  std::size_t at = key + 6;
  auto skipSpace = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  };
  skipSpace();
  if (at >= text.size() || text[at] != ':') return {};
  ++at;
  skipSpace();
  if (at >= text.size() || text[at] != '"') return {};
  const std::size_t end = text.find('"', ++at);
  if (end == std::string_view::npos) return {};
  const std::string_view name = text.substr(at, end - at);
  // Accepts only characters from a small set, so damaged text between two quotes is not taken for
  // a type name.
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '+') return {};
  return std::string(name);
}
}  // namespace

// The default root is read once here; a later SetDefaultRoot does not move a Resources that
// already exists.
Resources::Resources(World& /*world*/) : root_(Normalised(Paths::Assets())) {}

Resources::~Resources() {
  // Assets may hold Refs to each other; drop them in a fixed order, with the entries still there.
  for (auto& [name, entry] : entries_) entry.asset.reset();
}

void Resources::SetDefaultRoot(fs::path root) { Paths::SetAssets(std::move(root)); }
fs::path Resources::DefaultRoot() { return Paths::Assets(); }

// Nothing is scanned here. The next call that needs the index rebuilds it, and assets loaded from
// the old root stay available under their names.
void Resources::SetRoot(fs::path root) {
  root_ = Normalised(std::move(root));
  indexed_ = false;
}

Resources& Resources::Current() { return World::Current().Service<Resources>(); }

void Resources::Report(const std::string& why) { Log::Warning("Resources: ", why); }

std::string Resources::DisplayPath(const fs::path& file) const {
  // With root /game/assets, the file /game/assets/ui/door.json is shown as assets/ui/door.json. A
  // file outside the root keeps its own path.
  const fs::path rel = file.lexically_relative(root_);
  if (rel.empty() || rel.native().starts_with("..")) return file.string();
  return (root_.filename() / rel).generic_string();
}

void Resources::EnsureIndexed() {
  if (indexed_) return;
  // Set before the scan, so a missing folder is warned about once and not on every lookup.
  indexed_ = true;
  // Assets already loaded stay; files are looked up afresh.
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry without an asset only pointed to a file of the previous scan, so it goes. A loaded
    // one loses just its path, which the loop below sets again if a file of that name is found.
    if (!it->second.asset) {
      it = entries_.erase(it);
    } else {
      it->second.file.clear();
      ++it;
    }
  }
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) {
    Log::Warning("Resources: the resources folder '", root_.string(), "' does not exist");
    return;
  }
  std::vector<fs::path> files;
  const fs::path templates = root_ / "templates";
  for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Compares the full path, so only the templates folder directly under the root is skipped;
    // ui/templates is still indexed.
    if (it->is_directory() && it->path() == templates) {
      it.disable_recursion_pending();  // template overrides are not assets
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory order is unspecified. Sorting makes the winner among equal names predictable: of
  // a/door.json and b/door.json, the first is used.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    // The folder is not part of the name, so names must be unique across the whole tree.
    const std::string name = f.stem().string();
    auto [it, inserted] = entries_.try_emplace(name);
    if (!inserted && !it->second.file.empty()) {
      Log::Warning("Resources: two assets are named '", name, "': ", DisplayPath(it->second.file), " and ",
                   DisplayPath(f), "; ", DisplayPath(it->second.file), " is used");
      continue;
    }
    it->second.file = f;
  }
}

// isA, when given, decides alone. Otherwise the object's own class must be registered and derive
// from want; an unregistered class or a null want gives false.
bool Resources::Matches(Asset* asset, const ClassInfo* want, bool (*isA)(Asset*)) {
  if (isA) return isA(asset);
  const ClassInfo* info = ClassRegistry::Instance().Find(std::type_index(typeid(*asset)));
  return info && want && info->DerivesFrom(*want);
}

Asset* Resources::LoadImpl(std::string_view name, const ClassInfo* want, bool (*isA)(Asset*), std::string* why) {
  EnsureIndexed();
  const ClassRegistry& registry = ClassRegistry::Instance();
  auto it = entries_.find(name);
  if (it == entries_.end() || (!it->second.asset && it->second.file.empty())) {
    if (why)
      *why = "no asset named '" + std::string(name) + "' (no file " + std::string(name) + ".json under " +
             root_.filename().string() + "/)";
    return nullptr;
  }
  Entry& entry = it->second;
  // A cached asset of the wrong type is an error for this caller only: it stays cached and is not
  // loaded again.
  if (entry.asset) {
    if (Matches(entry.asset.get(), want, isA)) return entry.asset.get();
    if (why) {
      const std::string have = registry.NameOf(*entry.asset);
      *why = "asset '" + std::string(name) + "' is a " + (have.empty() ? std::string("?") : have) + ", not a " +
             (want ? want->name : std::string("the asked type"));
    }
    return nullptr;
  }
  return LoadFile(entry, it->first, want, isA, nullptr, why);
}

// Expects an entry with a file and no asset. parsed may hand over the already parsed document,
// which saves a second read; when null, the file is read here. Null is returned with a reason in
// why for most failures, whereas bad content is only logged and the asset keeps its defaults.
Asset* Resources::LoadFile(Entry& entry, const std::string& name, const ClassInfo* want, bool (*isA)(Asset*),
                           const nlohmann::json* parsed, std::string* why) {
  const ClassRegistry& registry = ClassRegistry::Instance();
  const ClassInfo* assetInfo = registry.InfoOf<Asset>();
  const std::string display = DisplayPath(entry.file);
  const std::string wantName = want ? want->name : std::string("asset");

  nlohmann::json owned;
  // False means that the fields must not be read, although the asset may still be created.
  bool readable = true;
  std::string salvagedType;
  if (!parsed) {
    std::string text;
    if (!ReadText(entry.file, text)) {
      if (why) *why = display + ": cannot be read";
      return nullptr;
    }
    try {
      owned = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // syntax, and numbers beyond any double (1e999)
      Log::Warning(display, ": not valid JSON (", e.what(), "); expected ", kFileForm, "; '", name,
                   "' keeps its code defaults");
      readable = false;
      salvagedType = SalvageTypeName(text);
    }
  }
  const nlohmann::json& doc = parsed ? *parsed : owned;
  if (readable && !doc.is_object()) {
    Log::Warning(display, ": expected ", kFileForm, ", got ", FieldReader::Describe(doc), "; '", name,
                 "' keeps its code defaults");
    readable = false;
  }

  // The class: the file's "type", or the asked type itself when the file cannot say.
  const ClassInfo* info = nullptr;
  if (readable) {
    auto typeIt = doc.find("type");
    if (typeIt != doc.end() && typeIt->is_string()) {
      const auto& typeName = typeIt->get_ref<const std::string&>();
      info = registry.Find(typeName);
      if (!info) {
        // Falling back needs an asked type that can be created; without one there is nothing to
        // make.
        if (!want || !want->create) {
          if (why) *why = display + ": type '" + typeName + "' is not a registered class";
          return nullptr;
        }
        // Fields written for a type nobody knows are not this asset's: none of them is read.
        Log::Warning(display, ": type '", typeName, "' is not a registered class; '", name, "' keeps the code ",
                     "defaults of ", want->name);
        readable = false;
      }
    } else {
      Log::Warning(display, ": field 'type': expected the asset's type name, got ",
                   typeIt == doc.end() ? std::string("nothing") : FieldReader::Describe(*typeIt), "; loading it as ",
                   wantName);
    }
  }
  if (!info && !salvagedType.empty()) {
    const ClassInfo* salvaged = registry.Find(salvagedType);
    // The salvaged name is used only if it is an asset type that also fits the request. Otherwise
    // the asked type is tried below.
    if (salvaged && assetInfo && salvaged->DerivesFrom(*assetInfo) && (!want || salvaged->DerivesFrom(*want)))
      info = salvaged;
  }
  if (!info) {
    if (!want || !want->create) {
      if (why) *why = display + ": its type is unknown and " + wantName + " cannot be made without one";
      return nullptr;
    }
    info = want;
  }
  // The registry can hold classes that are not assets, and the Upcast to Asset below relies on
  // this check.
  if (!assetInfo || !info->DerivesFrom(*assetInfo)) {
    if (why) *why = display + ": type '" + info->name + "' is not an asset type";
    return nullptr;
  }
  if (want && !info->DerivesFrom(*want)) {
    if (why) *why = "asset '" + name + "' (" + display + ") is a " + info->name + ", not a " + want->name;
    return nullptr;
  }
  if (!info->create) {
    if (why) *why = display + ": type '" + info->name + "' is abstract";
    return nullptr;
  }

  // raw points to the concrete class and asset to its Asset base, which may lie at another
  // address. The field reader therefore gets raw, and the rest of the code uses asset.
  void* raw = info->create();
  Asset* asset = static_cast<Asset*>(ClassRegistry::Upcast(*info, raw, *assetInfo));
  asset->SetName(name);
  // Cached before its fields are read, so references back to it (cycles) find it.
  entry.asset.reset(asset);
  // Reading fields or OnLoaded can run code that unloads this asset. The Ref turns false then, and
  // it is tested after both steps before asset is used again.
  const Ref<Asset> alive(asset);

  if (readable) {
    auto fieldsIt = doc.find("fields");
    if (fieldsIt != doc.end() && !fieldsIt->is_object()) {
      Log::Warning(display, ": field 'fields': expected an object of the asset's fields, got ",
                   FieldReader::Describe(*fieldsIt), "; '", name, "' keeps its code defaults");
    } else if (fieldsIt != doc.end()) {
      FieldReader reader(display, this);
      if (info->readFields)
        reader.ReadObjectErased(*fieldsIt, info->readFields, raw);
      else if (!fieldsIt->is_object() || !fieldsIt->empty())
        Log::Warning(display, ": type '", info->name, "' declares no fields; 'fields' ignored");
    }
  }
  if (!alive) {
    if (why) *why = "asset '" + name + "' was unloaded while it loaded";
    return nullptr;
  }
  // An exception from OnLoaded is logged and the asset is kept, so one failing hook does not abort
  // the caller's load.
  try {
    asset->OnLoaded();
  } catch (const std::exception& e) {
    Log::Error(display, ": OnLoaded of '", name, "' threw: ", e.what());
  }
  if (!alive) return nullptr;
  // The asset stays cached when this check fails, so a later request with a fitting type gets the
  // same object.
  if (!Matches(asset, want, isA)) {
    if (why) *why = "asset '" + name + "' is a " + info->name + ", not the asked type";
    return nullptr;
  }
  return asset;
}

std::vector<Asset*> Resources::LoadAllImpl(const ClassInfo* want, bool (*isA)(Asset*)) {
  EnsureIndexed();
  const ClassRegistry& registry = ClassRegistry::Instance();
  std::vector<Asset*> out;
  for (auto& [name, entry] : entries_) {
    if (entry.asset) {
      if (Matches(entry.asset.get(), want, isA)) out.push_back(entry.asset.get());
      continue;
    }
    if (entry.file.empty()) continue;
    // Peek at the type first so assets of other types are not made.
    std::string text;
    if (!ReadText(entry.file, text)) continue;
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
      // Made with its code defaults when its type is still legible (reported while loading).
      const ClassInfo* info = registry.Find(SalvageTypeName(text));
      if (!info || (want && !info->DerivesFrom(*want))) {
        Log::Warning(DisplayPath(entry.file), ": not valid JSON; expected ", kFileForm, "; skipped");
        continue;
      }
      std::string why;
      Asset* a = LoadFile(entry, name, nullptr, isA, nullptr, &why);
      if (a && Matches(a, want, isA)) out.push_back(a);
      continue;
    }
    if (!doc.is_object()) {
      Log::Warning(DisplayPath(entry.file), ": expected ", kFileForm, ", got ", FieldReader::Describe(doc),
                   "; skipped");
      continue;
    }
    auto typeIt = doc.find("type");
    // Unlike a request by name, a bulk load has no single asset to fall back on, so a file without
    // a type string is passed over silently.
    if (typeIt == doc.end() || !typeIt->is_string()) continue;
    if (want) {
      const ClassInfo* info = registry.Find(typeIt->get_ref<const std::string&>());
      if (!info || !info->DerivesFrom(*want)) continue;
    }
    std::string why;
    Asset* a = LoadFile(entry, name, nullptr, isA, &doc, &why);
    if (a && Matches(a, want, isA)) out.push_back(a);
  }
  return out;
}

Asset* Resources::Add(std::string name, std::unique_ptr<Asset> asset) {
  if (!asset) {
    Log::Error("Resources::Add('", name, "'): no asset given");
    return nullptr;
  }
  EnsureIndexed();
  Asset* raw = asset.get();
  raw->SetName(name);
  // An existing entry is reused: its previous asset is destroyed by the assignment, but its file
  // stays. After Unload, the same name loads from that file again.
  Entry& entry = entries_[name];
  entry.asset = std::move(asset);
  try {
    raw->OnLoaded();
  } catch (const std::exception& e) {
    Log::Error("Resources: OnLoaded of '", name, "' threw: ", e.what());
  }
  return raw;
}

bool Resources::Unload(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end() || !it->second.asset) return false;
  // Moved out first, so the asset is destroyed on return, when the entry is already updated. Code
  // run by its destructor then finds it unloaded.
  std::unique_ptr<Asset> gone = std::move(it->second.asset);
  if (it->second.file.empty()) entries_.erase(it);
  return true;
}

void Resources::UnloadAll() {
  // Collects the assets so that none is destroyed while entries_ is being walked and erased; they
  // go when gone leaves scope.
  std::vector<std::unique_ptr<Asset>> gone;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.asset) gone.push_back(std::move(it->second.asset));
    if (it->second.file.empty())
      it = entries_.erase(it);
    else
      ++it;
  }
}

// Does not trigger indexing, since an unscanned file cannot be loaded yet.
bool Resources::IsLoaded(std::string_view name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.asset;
}

// Includes names whose files have not been loaded, as well as assets added without a file.
std::vector<std::string> Resources::AssetNames() {
  EnsureIndexed();
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

}  // namespace engine

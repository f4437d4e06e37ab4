/*
 * Keeps one table of sprites by name for the whole process, filled from the assets' ui folder at
 * first need or by explicit calls. LoadFolder records the SVG and PNG pictures it finds, then
 * applies sprites.json on top of them; Register adds or replaces a single entry. Loading,
 * registering, setting the text sprites and resetting each advance a generation number, so whoever
 * built something from the library can tell that it may be stale.
 */
#include "engine/ui/Sprite.hpp"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Library {
  // The transparent comparison lets Find look up a string_view without building a string.
  std::map<std::string, SpriteInfo, std::less<>> sprites;
  std::vector<std::string> textSprites;
  std::set<std::string, std::less<>> warned;
  bool loaded = false;
};

Library& Lib() {
  static Library lib;
  return lib;
}

// Kept outside Library, so Reset, which replaces the whole Library, cannot take the number back to
// one already seen.
std::uint64_t& GenerationCounter() {
  static std::uint64_t generation = 1;
  return generation;
}

void EnsureLoaded() {
  Library& lib = Lib();
  if (lib.loaded) return;
  // Set before the folder is checked, so a missing folder is looked for once and not at every
  // lookup.
  lib.loaded = true;
  const fs::path folder = Paths::Assets() / "ui";
  std::error_code ec;
  if (fs::is_directory(folder, ec)) SpriteLibrary::LoadFolder(folder);
}

// std::stof stops at the first character that is not part of the number, so "24px" gives 24. Text
// without a leading number gives 0, which ReadPictureSize treats as no size.
float Number(const std::string& attr) {
  try {
    return std::stof(attr);
  } catch (...) {
    return 0;
  }
}

// Three numbers give an opaque colour; anything but an array of at least three leaves the default.
// An element that is not a number throws, which LoadFolder catches.
Color ReadColor(const nlohmann::json& v) {
  Color c;
  if (v.is_array() && v.size() >= 3) {
    c.r = v[0].get<float>();
    c.g = v[1].get<float>();
    c.b = v[2].get<float>();
    c.a = v.size() > 3 ? v[3].get<float>() : 1.0f;
  }
  return c;
}

}  // namespace

bool SpriteLibrary::ReadPictureSize(const fs::path& file, Vector2& size) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string ext = file.extension().string();
  if (ext == ".png") {
    // A PNG's width and height are big-endian 32-bit numbers at bytes 16 and 20, so 24 bytes are
    // enough. Bytes 0, 0, 1, 0 give 256.
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    auto be = [&](int at) {
      return static_cast<float>((unsigned(h[at]) << 24) | (unsigned(h[at + 1]) << 16) | (unsigned(h[at + 2]) << 8) |
                                unsigned(h[at + 3]));
    };
    size = {be(16), be(20)};
    return size.x > 0 && size.y > 0;
  }
  // Any other extension is read as SVG, and the opening tag has to start within these first 4096
  // bytes.
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  const auto svg = head.find("<svg");
  if (svg == std::string::npos) return false;
  const std::string tag = head.substr(svg, head.find('>', svg) - svg);
  // The number that starts the attribute's quoted value, or 0.
  auto attr = [&](const std::string& name, int skip = 0) {
    // The leading space keeps "width" from matching inside "stroke-width".
    const auto at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return 0.0f;
    // Steps over the space, the name, the equals sign and the opening quote.
    std::size_t p = at + name.size() + 3;
    for (int i = 0; i < skip; ++i) {
      while (p < tag.size() && tag[p] == ' ') ++p;
      while (p < tag.size() && tag[p] != ' ' && tag[p] != ',' && tag[p] != '"') ++p;
      while (p < tag.size() && (tag[p] == ' ' || tag[p] == ',')) ++p;
    }
    return Number(tag.substr(p, 16));
  };
  float w = attr("width"), h = attr("height");
  if (w <= 0 || h <= 0) {
    // A viewBox lists x, y, width and height, so skipping two numbers of "0 0 24 32" gives 24 and
    // skipping three gives 32.
    w = attr("viewBox", 2);
    h = attr("viewBox", 3);
  }
  size = {w, h};
  return w > 0 && h > 0;
}

void SpriteLibrary::LoadFolder(const fs::path& folder) {
  ++GenerationCounter();
  Library& lib = Lib();
  // Keeps a later lookup from loading the default folder on top of the one asked for here.
  lib.loaded = true;
  std::error_code ec;
  // The error_code forms make a missing or unreadable folder end the loop instead of throwing.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string ext = p.extension().string();
    if (ext != ".svg" && ext != ".png") continue;
    SpriteInfo info;
    info.name = p.stem().string();
    info.file = p;
    if (!ReadPictureSize(p, info.size))
      Log::Warning(p.string(), ": no size found (expected a PNG, or an SVG with width and height)");
    // A name given twice keeps the first, in path order, so the choice does not depend on the disk.
    if (auto old = lib.sprites.find(info.name);
        old != lib.sprites.end() && !old->second.file.empty() && old->second.file.string() < p.string())
      continue;
    lib.sprites[info.name] = info;
  }
  const fs::path json = folder / "sprites.json";
  std::ifstream in(json);
  if (!in) return;
  try {
    const auto doc = nlohmann::json::parse(in);
    if (doc.contains("sprites"))
      for (const auto& [name, v] : doc.at("sprites").items()) {
        // Finds the entry made from a picture or creates a new one. File, colour, border and size
        // keep their values when the JSON leaves them out, but shape goes back to rect.
        SpriteInfo& info = lib.sprites[name];
        info.name = name;
        if (v.contains("file")) {
          info.file = folder / v["file"].get<std::string>();
          if (!ReadPictureSize(info.file, info.size))
            Log::Warning(json.string(), ": sprite \"", name, "\": no picture at ", info.file.string());
        }
        const std::string shape = v.value("shape", "rect");
        info.shape = shape == "circle" || shape == "ellipse" ? SpriteShape::Ellipse
                     : shape == "roundrect"                  ? SpriteShape::RoundRect
                                                             : SpriteShape::Rect;
        if (v.contains("color")) info.color = ReadColor(v["color"]);
        if (v.contains("border") && v["border"].is_array() && v["border"].size() == 4)
          info.border = {v["border"][0].get<float>(), v["border"][1].get<float>(), v["border"][2].get<float>(),
                         v["border"][3].get<float>()};
        // Comes after the picture was measured, so a size given here wins over the file's own.
        if (v.contains("size") && v["size"].is_array() && v["size"].size() == 2)
          info.size = {v["size"][0].get<float>(), v["size"][1].get<float>()};
      }
    if (doc.contains("textSprites")) lib.textSprites = doc["textSprites"].get<std::vector<std::string>>();
  } catch (const std::exception& e) {
    // Entries handled before the error keep their changes, and the text sprites stay as they were.
    Log::Error(json.string(), ": ", e.what(),
               " (expected {\"sprites\":{\"name\":{\"file\":\"icons/x.svg\",\"shape\":\"rect|roundrect|circle\","
               "\"border\":[l,b,r,t],\"color\":[r,g,b,a]}},\"textSprites\":[\"name\",...]})");
  }
}

// The pointer refers into the map, whose nodes stay in place when others are added, so it holds
// until Reset; registering the same name changes what it points to.
const SpriteInfo* SpriteLibrary::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  EnsureLoaded();
  Library& lib = Lib();
  if (auto it = lib.sprites.find(name); it != lib.sprites.end()) return &it->second;
  // The insert succeeds only the first time, so a missing name asked for every frame is logged
  // once.
  if (lib.warned.insert(std::string(name)).second)
    Log::Warning("sprite \"", name, "\" is not in the assets' ui folder");
  return nullptr;
}

void SpriteLibrary::Register(SpriteInfo info) {
  // The folder is loaded first; otherwise a later first lookup would load it and could overwrite
  // this entry.
  EnsureLoaded();
  ++GenerationCounter();
  Lib().sprites[info.name] = std::move(info);
}

std::string SpriteLibrary::TextSprite(int index) {
  EnsureLoaded();
  const auto& sheet = Lib().textSprites;
  // An index outside the list gives an empty name, for which Find returns null without a warning.
  return index >= 0 && index < static_cast<int>(sheet.size()) ? sheet[static_cast<std::size_t>(index)] : std::string();
}

void SpriteLibrary::SetTextSprites(std::vector<std::string> names) {
  EnsureLoaded();
  ++GenerationCounter();
  Lib().textSprites = std::move(names);
}

void SpriteLibrary::Reset() {
  ++GenerationCounter();
  // This also clears the loaded flag and the warned names, so the next lookup reads the assets'
  // folder again and missing sprites are reported anew.
  Lib() = Library();
}

std::uint64_t SpriteLibrary::Generation() { return GenerationCounter(); }

}  // namespace engine

/*
 * Keeps the process-wide table of shaders and the table that numbers property names, both
 * function-local statics created on first use. Shaders from code and from JSON both end in
 * ShaderRegistry::Add, which gets each property's id from PropertyToID and then stores the list
 * under the shader's name. Lookups go from a name to a Shader and then by id through its
 * properties, without comparing strings. An id belongs to the name and not to a shader, so
 * "_Color" has the same id in every list that holds it.
 */
#include "engine/render/Shader.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Both is_transparent here and std::equal_to<> in the map are needed for find to take a
// string_view without building a std::string. Equal text hashes the same in either type, so the
// view still finds the stored string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The two members mirror each other: a name stored in byName with id i sits at names[i]. Ids are
// indexes into names, so entries must never be removed or reordered.
struct PropertyIds {
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName;
  std::vector<std::string> names{std::string()};  // id 0 is never handed out
};

PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}

// "Range" and "Int" become Float, so later code cannot tell them apart. An unknown word answers
// false and leaves `out` untouched.
bool ParseType(const std::string& text, ShaderPropertyType& out) {
  if (text == "Float" || text == "Range" || text == "Int") {
    out = ShaderPropertyType::Float;
  } else if (text == "Color") {
    out = ShaderPropertyType::Color;
  } else if (text == "Vector") {
    out = ShaderPropertyType::Vector;
  } else if (text == "Texture") {
    out = ShaderPropertyType::Texture;
  } else {
    return false;
  }
  return true;
}

// Parses one property; answers an error text, empty when fine.
std::string ParseProperty(const nlohmann::json& p, ShaderProperty& out) {
  if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
    return "expected an object with a string \"name\"";
  out.name = p["name"].get<std::string>();
  const std::string type = p.value("type", std::string("Float"));
  if (!ParseType(type, out.type)) return "\"type\" of " + out.name + " must be Float, Color, Vector or Texture";
  // Without a default, the zeros and the empty texture name of ShaderProperty stand. A colour
  // becomes opaque white instead, matching ShaderProperty::Colour.
  if (!p.contains("default")) {
    if (out.type == ShaderPropertyType::Color) out.defaultValue = {1, 1, 1, 1};
    return {};
  }
  const auto& d = p["default"];
  if (out.type == ShaderPropertyType::Texture) {
    if (!d.is_string()) return "\"default\" of texture " + out.name + " must be a texture name";
    out.defaultTexture = d.get<std::string>();
  } else if (d.is_number()) {
    const float v = d.get<float>();
    // A single number sets only x of a Float but all four components of a Color or Vector: 0.5
    // makes the colour (0.5, 0.5, 0.5, 0.5), alpha included.
    out.defaultValue = out.type == ShaderPropertyType::Float ? Vector4(v, 0, 0, 0) : Vector4(v);
  } else if (d.is_array() && d.size() >= 1 && d.size() <= 4) {
    // Components the array leaves out keep these starting values: [1, 0.5] becomes (1, 0.5, 0, 1)
    // as a colour, still opaque, and (1, 0.5, 0, 0) as a vector.
    out.defaultValue = out.type == ShaderPropertyType::Color ? Vector4(0, 0, 0, 1) : Vector4(0);
    for (std::size_t i = 0; i < d.size(); ++i) {
      if (!d[i].is_number()) return "\"default\" of " + out.name + " must hold numbers only";
      out.defaultValue[static_cast<int>(i)] = d[i].get<float>();
    }
  } else {
    return "\"default\" of " + out.name + " must be a number or an array of 1 to 4 numbers";
  }
  return {};
}

}  // namespace

class ShaderRegistry {
 public:
  // The built-ins are made here so that the object table exists before the registry does and
  // therefore outlives it at exit.
  ShaderRegistry() {
    // Calls Add directly because Shader::Register goes through Get(), whose static is still being
    // constructed at this point; entering it again would be undefined behaviour.
    Add("Standard", {ShaderProperty::Colour("_Color"), ShaderProperty::Texture("_MainTex"),
                     ShaderProperty::Float("_Glossiness", 0.5f), ShaderProperty::Float("_Metallic", 0),
                     ShaderProperty::Colour("_EmissionColor", Color::Black())});
    Add("Unlit/Color", {ShaderProperty::Colour("_Color")});
    Add("Unlit/Texture", {ShaderProperty::Texture("_MainTex"), ShaderProperty::Colour("_Color")});
    Add("Particles/Unlit", {ShaderProperty::Texture("_MainTex"), ShaderProperty::Colour("_Color")});
    Add("Sprites/Default", {ShaderProperty::Texture("_MainTex"), ShaderProperty::Colour("_Color")});
    // UI looks the canvas painter draws from their floats (UiDrawList).
    Add("UI/Default", {ShaderProperty::Colour("_Color")});
    Add("UI/GradientSlider", {ShaderProperty::Float("_M_GradientSlider", 1)});
    Add("UI/DamageBar",
        {ShaderProperty::Float("_DamageSliderA", 1), ShaderProperty::Float("_DamageSliderB", 1),
         ShaderProperty::Colour("_ColorA", {0.35f, 0.85f, 0.3f, 1}), ShaderProperty::Colour("_ColorB", {1, 1, 1, 1}),
         ShaderProperty::Colour("_BackColor", {0.08f, 0.08f, 0.12f, 0.85f})});
    Add("UI/Shine", {ShaderProperty::Float("_ShineAlpha", 0), ShaderProperty::Float("_ShineSize", 0.25f),
                     ShaderProperty::Float("_ShinePosition", 0.5f)});
  }

  static ShaderRegistry& Get() {
    static ShaderRegistry registry;
    return registry;
  }

  Shader* Lookup(std::string_view name) const {
    const auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : it->second.get();
  }

  Shader* Add(std::string name, std::vector<ShaderProperty> properties) {
    // Overwrites any id the caller set, since FindProperty matches on the id alone.
    for (auto& p : properties) p.id = Shader::PropertyToID(p.name);
    auto it = shaders_.find(name);
    if (it == shaders_.end()) it = shaders_.emplace(name, std::make_unique<Shader>(name)).first;
    // A known name keeps its Shader object and only swaps the list. ShaderProperty pointers
    // obtained from FindProperty point into the old list and do not survive this.
    it->second->properties_ = std::move(properties);
    return it->second.get();
  }

  // The names come out sorted, as the map orders its keys.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& entry : shaders_) out.push_back(entry.first);
    return out;
  }

 private:
  std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders_;
};

Shader::Shader(std::string name) { name_ = std::move(name); }

Shader* Shader::Find(std::string_view name) {
  Shader* s = ShaderRegistry::Get().Lookup(name);
  if (!s) Log::Warning("Shader \"", name, "\" not found; register it with Shader::Register or a definitions file");
  return s;
}

bool Shader::Exists(std::string_view name) { return ShaderRegistry::Get().Lookup(name) != nullptr; }

Shader* Shader::Register(std::string name, std::vector<ShaderProperty> properties) {
  return ShaderRegistry::Get().Add(std::move(name), std::move(properties));
}

std::vector<std::string> Shader::RegisteredNames() { return ShaderRegistry::Get().Names(); }

int Shader::RegisterFromJson(const nlohmann::json& document, std::string_view source) {
  const nlohmann::json* list = &document;
  // An object without "shaders" remains the list itself and so fails the array check below.
  if (document.is_object() && document.contains("shaders")) list = &document["shaders"];
  if (!list->is_array()) {
    Log::Error(source, ": expected an array of shaders or an object with a \"shaders\" array");
    return 0;
  }
  int registered = 0;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& entry = (*list)[i];
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      Log::Error(source, ": shaders[", i, "] needs a string \"name\"; skipped");
      continue;
    }
    const std::string name = entry["name"].get<std::string>();
    std::vector<ShaderProperty> properties;
    bool ok = true;
    // The list is optional. An entry without it registers no properties, which also empties the
    // list of a shader already under that name.
    if (entry.contains("properties")) {
      const auto& props = entry["properties"];
      if (!props.is_array()) {
        Log::Error(source, ": \"properties\" of shader ", name, " must be an array; skipped");
        continue;
      }
      // The first bad property ends the loop and drops the whole shader, so none is registered
      // with part of its list. The half-read property pushed below is discarded with the local
      // vector.
      for (std::size_t j = 0; j < props.size() && ok; ++j) {
        ShaderProperty p;
        const std::string error = ParseProperty(props[j], p);
        if (!error.empty()) {
          Log::Error(source, ": shader ", name, " properties[", j, "]: ", error, "; shader skipped");
          ok = false;
        }
        properties.push_back(std::move(p));
      }
    }
    if (!ok) continue;
    Register(name, std::move(properties));
    // Counts registrations, not distinct shaders: two entries with one name count as 2, and the
    // later list wins.
    ++registered;
  }
  return registered;
}

// Asking for an unknown name adds it, so the string_view forms of FindProperty and HasProperty can
// grow the table too.
int Shader::PropertyToID(std::string_view name) {
  auto& ids = Ids();
  const auto it = ids.byName.find(name);
  if (it != ids.byName.end()) return it->second;
  // The size is read before the name is appended, so the id is the index the name is about to
  // take: the first name gets 1, the next 2.
  const int id = static_cast<int>(ids.names.size());
  ids.names.emplace_back(name);
  ids.byName.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  const auto& ids = Ids();
  // Zero, negative and not yet assigned ids all answer the empty name at index 0.
  if (id <= 0 || id >= static_cast<int>(ids.names.size())) return ids.names[0];
  return ids.names[static_cast<std::size_t>(id)];
}

const ShaderProperty* Shader::FindProperty(int id) const {
  // If a list holds the same name twice, the earlier entry answers.
  for (const auto& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace engine

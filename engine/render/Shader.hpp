#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/PropertySheet.hpp"

namespace engine {

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue{0, 0, 0, 0};
  std::string defaultTexture;
  int id = 0;  // filled in when the shader is registered

  static ShaderProperty Float(std::string name, float value = 0) {
    return {std::move(name), ShaderPropertyType::Float, {value, 0, 0, 0}, {}, 0};
  }
  static ShaderProperty Colour(std::string name, const Color& c = Color::White()) {
    return {std::move(name), ShaderPropertyType::Color, {c.r, c.g, c.b, c.a}, {}, 0};
  }
  static ShaderProperty Vector(std::string name, const Vector4& v = {0, 0, 0, 0}) {
    return {std::move(name), ShaderPropertyType::Vector, v, {}, 0};
  }
  static ShaderProperty Texture(std::string name, std::string texture = {}) {
    return {std::move(name), ShaderPropertyType::Texture, {0, 0, 0, 0}, std::move(texture), 0};
  }
};

// A named shader: the list of properties its materials offer, with defaults. Shaders live in one
// process-wide registry (like any other loaded asset) and are never freed while the program
// runs, so materials keep plain pointers to them.
//
// Built in: "Standard", "Unlit/Color", "Unlit/Texture", "Particles/Unlit", "Sprites/Default",
// and the UI looks "UI/Default", "UI/GradientSlider", "UI/DamageBar", "UI/Shine".
// The game registers its own, in code or from a definitions file (RegisterFromJson).
class Shader final : public Object {
 public:
  // Unknown names answer nullptr and log a warning.
  static Shader* Find(std::string_view name);
  static bool Exists(std::string_view name);
  // Registers a shader, or replaces the properties of the one already under that name (the same
  // Shader object stays valid, so materials using it see the new list).
  static Shader* Register(std::string name, std::vector<ShaderProperty> properties);
  // {"shaders": [{"name": "...", "properties": [{"name": "_Alpha", "type": "Float", "default": 1}]}]}
  // or the bare array. Types: "Float", "Color", "Vector" (defaults as [x, y, z, w] or a number),
  // "Texture" (default a texture name). Bad entries are logged with `source` and skipped; the
  // answer is how many shaders were registered.
  static int RegisterFromJson(const nlohmann::json& document, std::string_view source);
  static std::vector<std::string> RegisteredNames();

  // Process-wide ids of property names; the same name always gives the same id.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);  // empty for an unknown id

  const std::string& name() const { return name_; }
  const std::vector<ShaderProperty>& properties() const { return properties_; }
  int GetPropertyCount() const { return static_cast<int>(properties_.size()); }
  const ShaderProperty* FindProperty(int id) const;
  const ShaderProperty* FindProperty(std::string_view name) const { return FindProperty(PropertyToID(name)); }
  bool HasProperty(int id) const { return FindProperty(id) != nullptr; }
  bool HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }

  // Use Register; public only for the registry's storage.
  explicit Shader(std::string name);

 private:
  friend class ShaderRegistry;
  std::vector<ShaderProperty> properties_;
};

}  // namespace engine

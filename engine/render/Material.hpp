#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/PropertySheet.hpp"
#include "engine/render/Shader.hpp"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

// A shader plus values for its properties. Materials are shared assets: every renderer that
// holds the same MaterialPtr draws with the same values. Reading a property the material has no
// value for gives the shader's default (0, clear or no texture when the shader does not declare
// it either).
class Material final : public Object {
 public:
  explicit Material(Shader* shader = nullptr);
  // A copy with its own values (what `new Material(other)` gives in the game's code).
  Material(const Material& source);
  Material& operator=(const Material&) = delete;

  static MaterialPtr Create(Shader* shader, std::string name = {});
  static MaterialPtr Clone(const Material& source);
  // Materials copied so far in this process; tests compare before and after.
  static long CopyCount();

  const std::string& name() const { return name_; }

  Shader* shader() const { return shader_; }
  // Values are kept when the shader changes, so switching back restores them.
  void SetShader(Shader* shader) { shader_ = shader; }

  void SetFloat(std::string_view name, float v) { values_.SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v) { values_.SetFloat(id, v); }
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  void SetInt(int id, int v) { SetFloat(id, static_cast<float>(v)); }
  void SetColor(std::string_view name, const Color& c) { values_.SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, const Color& c) { values_.SetColor(id, c); }
  void SetVector(std::string_view name, const Vector4& v) { values_.SetVector(Shader::PropertyToID(name), v); }
  void SetVector(int id, const Vector4& v) { values_.SetVector(id, v); }
  void SetTexture(std::string_view name, std::string texture) {
    values_.SetTexture(Shader::PropertyToID(name), std::move(texture));
  }
  void SetTexture(int id, std::string texture) { values_.SetTexture(id, std::move(texture)); }

  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const { return Resolve(id).x; }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const {
    const Vector4 v = Resolve(id);
    return {v.x, v.y, v.z, v.w};
  }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const { return Resolve(id); }
  std::string GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  std::string GetTexture(int id) const;

  // True when the shader declares the property or a value was set on this material.
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const { return values_.Has(id) || (shader_ && shader_->HasProperty(id)); }

  // The main colour: "_Color", or "_BaseColor" when only that is declared.
  Color color() const { return GetColor(MainColorId()); }
  void SetColor(const Color& c) { SetColor(MainColorId(), c); }
  // The main texture: "_MainTex", or "_BaseMap" when only that is declared.
  std::string mainTexture() const { return GetTexture(MainTextureId()); }
  void SetMainTexture(std::string texture) { SetTexture(MainTextureId(), std::move(texture)); }

  // Draw order hint for the backend; -1 means the shader's own.
  int renderQueue = -1;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }

  // Takes every value and keyword of the other material; keeps this one's shader and name.
  void CopyPropertiesFromMaterial(const Material& other);
  const PropertySheet& values() const { return values_; }

 private:
  Vector4 Resolve(int id) const;
  int MainColorId() const;
  int MainTextureId() const;

  Shader* shader_ = nullptr;
  PropertySheet values_;
  std::vector<std::string> keywords_;
};

}  // namespace engine

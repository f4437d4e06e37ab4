/*
 * Holds a set of property values keyed by id and hands them back by type. Names are turned into
 * ids by Shader::PropertyToID and then take the same path as the id overloads, so a value set by
 * name can be read by id. Reads look only in this block and do not fall back to a shader's
 * default.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/render/PropertySheet.hpp"
#include "engine/render/Shader.hpp"

namespace engine {

// Values that override a renderer's material for that renderer alone, without copying the
// material: renderers sharing a material keep sharing it. A plain value; Renderer copies it in
// SetPropertyBlock and out in GetPropertyBlock.
class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float v) { values_.SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v) { values_.SetFloat(id, v); }
  // Integers are stored as floats, exact up to 16777216; 16777217 would be kept as 16777216.
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  void SetInt(int id, int v) { SetFloat(id, static_cast<float>(v)); }
  void SetColor(std::string_view name, const Color& c) { values_.SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, const Color& c) { values_.SetColor(id, c); }
  void SetVector(std::string_view name, const Vector4& v) { values_.SetVector(Shader::PropertyToID(name), v); }
  void SetVector(int id, const Vector4& v) { values_.SetVector(id, v); }
  void SetTexture(std::string_view name, std::string t) {
    values_.SetTexture(Shader::PropertyToID(name), std::move(t));
  }
  void SetTexture(int id, std::string t) { values_.SetTexture(id, std::move(t)); }

  // Absent values read as 0, clear or no texture.
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  // Numbers share one Vector4 per property: a float is read from x, and a colour takes x, y, z, w
  // as its channels in order.
  float GetFloat(int id) const { return Get(id).x; }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const {
    const Vector4 v = Get(id);
    return {v.x, v.y, v.z, v.w};
  }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const { return Get(id); }
  std::string GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  // Returned by value, so the text stays valid after a later SetTexture or Clear.
  std::string GetTexture(int id) const {
    const PropertyValue* v = values_.Find(id);
    return v ? v->texture : std::string();
  }

  bool HasProperty(std::string_view name) const { return values_.Has(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const { return values_.Has(id); }
  // The typed checks also ask for the kind of value; there is none for integers because SetInt
  // goes through SetFloat.
  bool HasFloat(std::string_view name) const {
    return values_.Has(Shader::PropertyToID(name), ShaderPropertyType::Float);
  }
  bool HasColor(std::string_view name) const {
    return values_.Has(Shader::PropertyToID(name), ShaderPropertyType::Color);
  }
  bool HasVector(std::string_view name) const {
    return values_.Has(Shader::PropertyToID(name), ShaderPropertyType::Vector);
  }
  bool HasTexture(std::string_view name) const {
    return values_.Has(Shader::PropertyToID(name), ShaderPropertyType::Texture);
  }

  void Clear() { values_.Clear(); }
  bool isEmpty() const { return values_.empty(); }
  const PropertySheet& values() const { return values_; }

 private:
  // A missing value and one set to zero look the same here; HasProperty tells them apart.
  Vector4 Get(int id) const {
    const PropertyValue* v = values_.Find(id);
    return v ? v->vector : Vector4(0);
  }

  PropertySheet values_;
};

}  // namespace engine

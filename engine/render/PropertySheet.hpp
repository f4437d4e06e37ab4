#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

enum class ShaderPropertyType { Float = 0, Color = 1, Vector = 2, Texture = 3 };

// One named shader value. Floats live in vector.x, colours as (r, g, b, a).
struct PropertyValue {
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 vector{0, 0, 0, 0};
  std::string texture;

  float AsFloat() const { return vector.x; }
  Color AsColor() const { return {vector.x, vector.y, vector.z, vector.w}; }
};

// Values keyed by shader property id (Shader::PropertyToID). Materials and property blocks hold
// a handful each, so a flat list beats a map; setting an existing id reuses its slot and
// allocates nothing.
class PropertySheet {
 public:
  struct Entry {
    int id;
    PropertyValue value;
  };

  void SetFloat(int id, float v) { SetVector(id, {v, 0, 0, 0}, ShaderPropertyType::Float); }
  void SetColor(int id, const Color& c) { SetVector(id, {c.r, c.g, c.b, c.a}, ShaderPropertyType::Color); }
  void SetVector(int id, const Vector4& v) { SetVector(id, v, ShaderPropertyType::Vector); }
  void SetTexture(int id, std::string texture);

  const PropertyValue* Find(int id) const {
    for (const auto& e : entries_)
      if (e.id == id) return &e.value;
    return nullptr;
  }
  bool Has(int id) const { return Find(id) != nullptr; }
  bool Has(int id, ShaderPropertyType type) const {
    const PropertyValue* v = Find(id);
    return v && v->type == type;
  }
  bool Remove(int id);
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  void SetVector(int id, const Vector4& v, ShaderPropertyType type);
  PropertyValue& Slot(int id);

  std::vector<Entry> entries_;
};

}  // namespace engine

/*
 * Stores shader values in a flat list with at most one entry per id, since both setters go through
 * Slot.
 */
#include "engine/render/PropertySheet.hpp"

#include <algorithm>

namespace engine {

// The reference holds only until entries_ next grows or loses an entry.
PropertyValue& PropertySheet::Slot(int id) {
  for (auto& e : entries_)
    if (e.id == id) return e.value;
  entries_.push_back({id, {}});
  return entries_.back().value;
}

void PropertySheet::SetVector(int id, const Vector4& v, ShaderPropertyType type) {
  PropertyValue& slot = Slot(id);
  slot.type = type;
  slot.vector = v;
  // Type, vector and texture are written together, so a reused slot keeps nothing of its former
  // kind.
  slot.texture.clear();
}

void PropertySheet::SetTexture(int id, std::string texture) {
  PropertyValue& slot = Slot(id);
  slot.type = ShaderPropertyType::Texture;
  slot.vector = {0, 0, 0, 0};
  slot.texture = std::move(texture);
}

bool PropertySheet::Remove(int id) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

}  // namespace engine

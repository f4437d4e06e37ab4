/*
 * Manages a renderer's material slots and works out the shader values in effect. Shared setters
 * leave the slots pointing at common materials, while material() and materials() first swap each
 * filled slot for a private copy through OwnCopy. owned_ runs parallel to sharedMaterials_ and
 * holds the id of the material each slot counts as its own.
 */
#include "engine/render/Renderer.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (sharedMaterials_.empty()) {
    sharedMaterials_.push_back(std::move(material));
  } else {
    sharedMaterials_[0] = std::move(material);
  }
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) { sharedMaterials_ = std::move(materials); }

// Copies only when the slot's material is not the one recorded in owned_, so repeated calls return
// the same copy, and a shared material set later is copied afresh. The index must be within
// sharedMaterials_; an empty slot gives nullptr.
MaterialPtr Renderer::OwnCopy(std::size_t i) {
  MaterialPtr& slot = sharedMaterials_[i];
  if (!slot) return nullptr;
  // The shared setters do not touch owned_, so its length is matched here before it is indexed.
  owned_.resize(sharedMaterials_.size());
  if (owned_[i] != slot->Id()) {
    MaterialPtr copy = Material::Clone(*slot);
    copy->SetName(slot->name() + " (Instance)");
    slot = std::move(copy);
    owned_[i] = slot->Id();
    ++copies_;
  }
  return slot;
}

MaterialPtr Renderer::material() { return sharedMaterials_.empty() ? nullptr : OwnCopy(0); }

std::vector<MaterialPtr> Renderer::materials() {
  for (std::size_t i = 0; i < sharedMaterials_.size(); ++i) OwnCopy(i);
  return sharedMaterials_;
}

void Renderer::SetMaterial(MaterialPtr material) {
  SetSharedMaterial(std::move(material));
  owned_.resize(sharedMaterials_.size());
  // Recording the id makes the material this renderer's own, so material() returns it without
  // copying.
  owned_[0] = sharedMaterials_[0] ? sharedMaterials_[0]->Id() : ObjectId{};
}

void Renderer::SetMaterials(std::vector<MaterialPtr> materials) {
  sharedMaterials_ = std::move(materials);
  owned_.assign(sharedMaterials_.size(), ObjectId{});
  for (std::size_t i = 0; i < sharedMaterials_.size(); ++i)
    if (sharedMaterials_[i]) owned_[i] = sharedMaterials_[i]->Id();
}

const Material* Renderer::MaterialAt(int index) const {
  if (index < 0 || index >= materialCount()) return nullptr;
  return sharedMaterials_[static_cast<std::size_t>(index)].get();
}

float Renderer::GetEffectiveFloat(std::string_view name, int materialIndex) const {
  return GetEffectiveFloat(Shader::PropertyToID(name), materialIndex);
}
// The property block wins over the material, whatever the material index. An index out of range or
// an empty slot gives 0; the colour, vector and texture versions follow the same order with their
// own empty values.
float Renderer::GetEffectiveFloat(int id, int materialIndex) const {
  if (block_.HasProperty(id)) return block_.GetFloat(id);
  const Material* m = MaterialAt(materialIndex);
  return m ? m->GetFloat(id) : 0.0f;
}

Color Renderer::GetEffectiveColor(std::string_view name, int materialIndex) const {
  return GetEffectiveColor(Shader::PropertyToID(name), materialIndex);
}
Color Renderer::GetEffectiveColor(int id, int materialIndex) const {
  if (block_.HasProperty(id)) return block_.GetColor(id);
  const Material* m = MaterialAt(materialIndex);
  return m ? m->GetColor(id) : Color::Clear();
}

Vector4 Renderer::GetEffectiveVector(std::string_view name, int materialIndex) const {
  return GetEffectiveVector(Shader::PropertyToID(name), materialIndex);
}
Vector4 Renderer::GetEffectiveVector(int id, int materialIndex) const {
  if (block_.HasProperty(id)) return block_.GetVector(id);
  const Material* m = MaterialAt(materialIndex);
  return m ? m->GetVector(id) : Vector4(0);
}

std::string Renderer::GetEffectiveTexture(std::string_view name, int materialIndex) const {
  return GetEffectiveTexture(Shader::PropertyToID(name), materialIndex);
}
std::string Renderer::GetEffectiveTexture(int id, int materialIndex) const {
  if (block_.HasProperty(id)) return block_.GetTexture(id);
  const Material* m = MaterialAt(materialIndex);
  return m ? m->GetTexture(id) : std::string();
}

// Local bounds are carried to world space by the object's current matrix at each call, so nothing
// goes stale when it moves.
Bounds Renderer::bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

namespace engine {

// Something drawn with materials. The enabled flag (Behaviour) hides it.
//
// sharedMaterials are shared with every other renderer holding them; material() and
// materials() give this renderer its own copy the first time they are called (the copy then
// takes the shared slot) and the same copy after that. A property block overrides values for
// this renderer only and copies nothing. What the backend draws with is the effective value:
// property block, then material, then the shader's default.
class Renderer : public Behaviour {
 public:
  bool WantsUpdate() const override { return false; }

  MaterialPtr sharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0]; }
  void SetSharedMaterial(MaterialPtr material);
  const std::vector<MaterialPtr>& sharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  int materialCount() const { return static_cast<int>(sharedMaterials_.size()); }

  // This renderer's own copy of the first material (nullptr when it has none).
  MaterialPtr material();
  // Own copies of every material.
  std::vector<MaterialPtr> materials();
  // Takes the material as this renderer's own: material() hands it back without copying.
  void SetMaterial(MaterialPtr material);
  void SetMaterials(std::vector<MaterialPtr> materials);
  // How many material copies this renderer has made.
  int materialCopies() const { return copies_; }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  float GetEffectiveFloat(std::string_view name, int materialIndex = 0) const;
  float GetEffectiveFloat(int id, int materialIndex = 0) const;
  Color GetEffectiveColor(std::string_view name, int materialIndex = 0) const;
  Color GetEffectiveColor(int id, int materialIndex = 0) const;
  Vector4 GetEffectiveVector(std::string_view name, int materialIndex = 0) const;
  Vector4 GetEffectiveVector(int id, int materialIndex = 0) const;
  std::string GetEffectiveTexture(std::string_view name, int materialIndex = 0) const;
  std::string GetEffectiveTexture(int id, int materialIndex = 0) const;

  // Bounds of what is drawn, in the object's space, and as a world box.
  virtual Bounds localBounds() const { return {}; }
  virtual Bounds bounds() const;

  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;
  COILFIRE_FIELDS(Renderer, castShadows, receiveShadows, sortingOrder)

 private:
  const Material* MaterialAt(int index) const;
  MaterialPtr OwnCopy(std::size_t slot);

  std::vector<MaterialPtr> sharedMaterials_;
  std::vector<ObjectId> owned_;  // per slot: the copy this renderer owns there
  MaterialPropertyBlock block_;
  int copies_ = 0;
};

}  // namespace engine

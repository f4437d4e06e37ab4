#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/Renderer.hpp"
#include "game/toolkit/helpers/TypeName.hpp"

namespace Brightforge {

// A texture value for a material property (textures are known by name); plain text is not one.
struct TextureValue {
  std::string name;
};

// Sets one material property on one renderer through its override block: no material copy, so
// renderers that share a material keep sharing it.
class RendererExtension {
 public:
  template <class T>
  static void SetMaterialProperty(engine::Renderer* renderer, int propertyID, const T& value) {
    Set(renderer, propertyID, value);
  }
  template <class T>
  static void SetMaterialProperty(engine::Renderer* renderer, std::string_view propertyName, const T& value) {
    Set(renderer, engine::Shader::PropertyToID(propertyName), value);
  }

 private:
  // One shared block, reused by every call.
  static engine::MaterialPropertyBlock& materialBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
  }

  template <class T>
  static void Set(engine::Renderer* renderer, int id, const T& value) {
    if (!renderer) return;
    engine::MaterialPropertyBlock& block = materialBlock();
    renderer->GetPropertyBlock(block);  // keeps the overrides set before on this renderer
    if constexpr (std::is_same_v<T, int>) {
      block.SetFloat(id, static_cast<float>(value));
    } else if constexpr (std::is_same_v<T, float>) {
      block.SetFloat(id, value);
    } else if constexpr (std::is_same_v<T, engine::Color>) {
      block.SetColor(id, value);
    } else if constexpr (std::is_same_v<T, TextureValue>) {
      block.SetTexture(id, value.name);
    } else if constexpr (std::is_same_v<T, engine::Vector4>) {
      block.SetVector(id, value);
    } else {
      engine::Log::Warning("Value type ", game::TypeName::Full(typeid(T)), " not supported.");
      return;
    }
    renderer->SetPropertyBlock(block);
  }
};

}  // namespace Brightforge

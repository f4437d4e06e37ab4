/*
 * Builds a shared material from loaded fields and registers shader definitions from a library
 * asset. The two may load in either order: OnLoaded tries the shader at once, and material() tries
 * again for as long as it is absent.
 */
#include "engine/render/MaterialAsset.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace engine {

COILFIRE_REGISTER_CLASS(MaterialAsset, Asset);
COILFIRE_REGISTER_CLASS(ShaderLibrary, Asset);

void MaterialAsset::OnLoaded() {
  // Created without a shader, so ResolveShader alone decides when one is attached.
  material_ = Material::Create(nullptr, name().empty() ? std::string("Material") : name());
  for (const auto& [key, v] : floats) material_->SetFloat(key, v);
  for (const auto& [key, c] : colors) material_->SetColor(key, c);
  for (const auto& [key, v] : vectors) material_->SetVector(key, v);
  for (const auto& [key, t] : textures) material_->SetTexture(key, t);
  for (const auto& k : keywords) material_->EnableKeyword(k);
  material_->renderQueue = renderQueue;
  ResolveShader();
}

void MaterialAsset::ResolveShader() {
  // A shader already attached is not replaced here, even if the shader field changes later.
  if (!material_ || material_->shader() || shader.empty() || !Shader::Exists(shader)) return;
  material_->SetShader(Shader::Find(shader));
}

const MaterialPtr& MaterialAsset::material() {
  // Covers an asset whose material is asked for before OnLoaded has run.
  if (!material_) OnLoaded();
  if (!material_->shader() && !shader.empty()) {
    ResolveShader();
    if (!material_->shader() && !warned_) {
      warned_ = true;
      Log::Warning("Material '", name(), "': shader \"", shader,
                   "\" is not registered; load its ShaderLibrary first. Drawing with default values.");
    }
  }
  return material_;
}

bool ShaderLibrary::Definitions::ReadField(FieldReader& reader, const nlohmann::json& value) {
  // On a wrong type the earlier list stays as it was.
  if (!value.is_array()) return reader.ReportType("an array of shader definitions", value), false;
  list = value;
  return true;
}

void ShaderLibrary::OnLoaded() { registered_ = Shader::RegisterFromJson(shaders.list, name()); }

}  // namespace engine

/*
 * Looks up shader properties in two steps, the material's own values first and the shader's
 * defaults second, and manages copies and keywords. Resolve serves floats, colours and vectors
 * alike, while GetTexture follows the same path for textures. The main colour and texture are
 * found by choosing an id and then using these lookups.
 */
#include "engine/render/Material.hpp"

#include <algorithm>

namespace engine {
namespace {
long g_copies = 0;
}  // namespace

Material::Material(Shader* shader) : shader_(shader) { name_ = shader ? shader->name() : std::string("Material"); }

// The Object base starts fresh instead of being copied, and the shader pointer is shared. Clone
// comes through here too, so both ways of copying are counted.
Material::Material(const Material& source)
    : Object(),
      renderQueue(source.renderQueue),
      shader_(source.shader_),
      values_(source.values_),
      keywords_(source.keywords_) {
  name_ = source.name_;
  ++g_copies;
}

MaterialPtr Material::Create(Shader* shader, std::string name) {
  auto m = std::make_shared<Material>(shader);
  if (!name.empty()) m->SetName(std::move(name));
  return m;
}

MaterialPtr Material::Clone(const Material& source) { return std::make_shared<Material>(source); }

long Material::CopyCount() { return g_copies; }

Vector4 Material::Resolve(int id) const {
  // A value set under this id wins whatever its type, so the shader's default no longer shows.
  if (const PropertyValue* v = values_.Find(id)) return v->vector;
  if (shader_)
    if (const ShaderProperty* p = shader_->FindProperty(id)) return p->defaultValue;
  return {0, 0, 0, 0};
}

std::string Material::GetTexture(int id) const {
  if (const PropertyValue* v = values_.Find(id)) return v->texture;
  if (shader_)
    if (const ShaderProperty* p = shader_->FindProperty(id)) return p->defaultTexture;
  return {};
}

int Material::MainColorId() const {
  static const int color = Shader::PropertyToID("_Color");
  static const int base = Shader::PropertyToID("_BaseColor");
  // The first name wins when both are present and also when neither is.
  return HasProperty(color) || !HasProperty(base) ? color : base;
}

int Material::MainTextureId() const {
  static const int tex = Shader::PropertyToID("_MainTex");
  static const int base = Shader::PropertyToID("_BaseMap");
  return HasProperty(tex) || !HasProperty(base) ? tex : base;
}

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // The whole sheet is replaced, so values set only on this material are lost.
  values_ = other.values_;
  keywords_ = other.keywords_;
  renderQueue = other.renderQueue;
}

}  // namespace engine

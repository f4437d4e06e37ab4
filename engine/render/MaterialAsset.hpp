#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/render/Material.hpp"

namespace engine {

// A material kept in the resources folder, shared by every renderer given it:
//   {"type": "MaterialAsset", "fields": {"shader": "Brightforge/Shader_Path",
//     "floats": {"_Alpha": 1}, "colors": {"_Color": [1, 1, 1, 1]}, "vectors": {},
//     "textures": {"_MainTex": "path_forest"}, "keywords": [], "renderQueue": -1}}
// The material takes the asset's name. A shader that is not registered yet (its library loads
// later) is looked up again on each material() call until it is found; a warning says so once.
class MaterialAsset : public Asset {
 public:
  std::string shader;
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
  std::map<std::string, Vector4> vectors;
  std::map<std::string, std::string> textures;
  std::vector<std::string> keywords;
  int renderQueue = -1;
  COILFIRE_FIELDS(MaterialAsset, shader, floats, colors, vectors, textures, keywords, renderQueue)

  void OnLoaded() override;
  const MaterialPtr& material();

 private:
  void ResolveShader();

  MaterialPtr material_;
  bool warned_ = false;
};

// Shader definitions kept in the resources folder; loading the asset registers them:
//   {"type": "ShaderLibrary", "fields": {"shaders": [{"name": "...", "properties": [...]}]}}
// (the entry form of Shader::RegisterFromJson).
class ShaderLibrary : public Asset {
 public:
  struct Definitions {
    nlohmann::json list = nlohmann::json::array();
    bool ReadField(FieldReader& reader, const nlohmann::json& value);
    nlohmann::json WriteField() const { return list; }
  };
  Definitions shaders;
  COILFIRE_FIELDS(ShaderLibrary, shaders)

  void OnLoaded() override;
  int registeredCount() const { return registered_; }

 private:
  int registered_ = 0;
};

}  // namespace engine

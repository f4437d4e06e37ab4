#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"

namespace game {

// Lets animation events swap textures on one renderer ("ChangeTexture" and "ChangeTextureArray"
// with the texture's index). At start it takes a private copy of the driven material so the
// change touches only this renderer.
class TextureChangerAnimation : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  engine::Ref<engine::Renderer> meshRenderer;
  std::vector<std::string> textures;
  std::string textureName = "_Main_Albedo_Map";
  int materialIndex = 0;
  COILFIRE_FIELDS(TextureChangerAnimation, textures, textureName, materialIndex)

  void Start() override;
  bool WantsUpdate() const override { return false; }

  void ChangeTexture(int textureIndex);
  void ChangeTextureArray(int textureIndex);

  bool OnAnimationEvent(const std::string& functionName, int argument) override;

  const engine::MaterialPtr& material() const { return material_; }

 private:
  bool ValidIndex(int textureIndex) const;
  engine::MaterialPtr material_;
};

// Fires "PlayIdle" on its animator every time its object is enabled.
class AnimatorAutoPlayer : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  int enableSituation = 0;  // an editor setting nothing reads
  COILFIRE_FIELDS(AnimatorAutoPlayer, enableSituation)

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game

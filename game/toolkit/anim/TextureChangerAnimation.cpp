/*
 * Swaps textures on a renderer's materials when named animation events arrive. Start replaces the
 * material at materialIndex with a clone, and the change methods then write to the renderer's
 * current slots after checking the index. A small second behaviour fires an animator trigger on
 * enable.
 */
#include "game/toolkit/anim/TextureChangerAnimation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

void TextureChangerAnimation::Start() {
  engine::Renderer* r = meshRenderer.Get();
  if (!r || materialIndex < 0 || materialIndex >= r->materialCount()) return;
  std::vector<engine::MaterialPtr> slots = r->sharedMaterials();
  const engine::MaterialPtr& source = slots[static_cast<std::size_t>(materialIndex)];
  if (!source) return;
  // Cloned before the slot is overwritten, because source refers to that same slot. Without the
  // clone, a swap would show on other users of the shared material.
  material_ = engine::Material::Clone(*source);
  slots[static_cast<std::size_t>(materialIndex)] = material_;
  r->SetSharedMaterials(std::move(slots));
}

// With 3 textures, 0 to 2 pass; anything else is logged and the caller leaves the materials as
// they are.
bool TextureChangerAnimation::ValidIndex(int textureIndex) const {
  if (textureIndex >= 0 && textureIndex < static_cast<int>(textures.size())) return true;
  engine::Log::Warning("TextureChangerAnimation on '", gameObject().name(), "': no texture at index ", textureIndex,
                       " (", textures.size(), " set)");
  return false;
}

void TextureChangerAnimation::ChangeTexture(int textureIndex) {
  engine::Renderer* r = meshRenderer.Get();
  if (!r || !ValidIndex(textureIndex) || materialIndex < 0 || materialIndex >= r->materialCount()) return;
  const engine::MaterialPtr& m = r->sharedMaterials()[static_cast<std::size_t>(materialIndex)];
  if (m) m->SetTexture(textureName, textures[static_cast<std::size_t>(textureIndex)]);
}

void TextureChangerAnimation::ChangeTextureArray(int textureIndex) {
  engine::Renderer* r = meshRenderer.Get();
  if (!r || !ValidIndex(textureIndex)) return;
  // Every filled slot gets the same texture; materialIndex plays no part here.
  for (const engine::MaterialPtr& m : r->sharedMaterials())
    if (m) m->SetTexture(textureName, textures[static_cast<std::size_t>(textureIndex)]);
}

// True means the event name was recognised, even if the index was then rejected; other names
// return false.
bool TextureChangerAnimation::OnAnimationEvent(const std::string& functionName, int argument) {
  if (functionName == "ChangeTexture") {
    ChangeTexture(argument);
    return true;
  }
  if (functionName == "ChangeTextureArray") {
    ChangeTextureArray(argument);
    return true;
  }
  return false;
}

void AnimatorAutoPlayer::OnEnable() {
  if (engine::Animator* a = anim.Get()) a->SetTrigger("PlayIdle");
}

COILFIRE_REGISTER_CLASS(TextureChangerAnimation, engine::Behaviour);
COILFIRE_REGISTER_CLASS(AnimatorAutoPlayer, engine::Behaviour);

}  // namespace game

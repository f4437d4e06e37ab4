#include "game/stage/hazards/HealthBarLabel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "engine/render/MaterialAsset.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/WorldText.hpp"
#include "game/toolkit/helpers/HealthHelper.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(HealthBarLabel, engine::Behaviour);

engine::Shader* HealthBarLabel::FindShader() {
  if (!engine::Shader::Exists(kShader)) engine::Resources::Load<engine::ShaderLibrary>("Shaders");
  return engine::Shader::Exists(kShader) ? engine::Shader::Find(kShader) : nullptr;
}

void HealthBarLabel::UpdateHealthUI(float current, float max) {
  // A maximum of zero shows an empty bar, never a NaN one.
  shown_ = max > 0 && std::isfinite(current) ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
  if (engine::WorldText* t = text.Get()) t->text = HealthHelper::Format(current);
  // Written to the bar's own property block: every bar shares one material and none is copied.
  if (engine::MeshRenderer* r = bar.Get()) {
    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    block.SetFloat("_DamageSliderA", shown_);
    block.SetFloat("_DamageSliderB", shown_);
    r->SetPropertyBlock(block);
  }
}

}  // namespace game

/*
 * Acts as the go-between for one scale and its body segment: hits on the scale are passed up to
 * the segment, while the look is written down into a material owned by this scale alone. Awake
 * finds the renderer, Setup then stores the segment and clones the renderer's material, and the
 * colour methods have nothing to write to until that has happened. One shader vector carries the
 * whole look: x is the gradient step, y the segment type.
 */
#include "game/snake/SubSegment.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/render/Shader.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/ShaderConfig.hpp"
#include "game/snake/SnakeAnimations.hpp"

namespace game {

void SubSegment::Awake() {
  goForward = true;
  infoPropertyID = engine::Shader::PropertyToID(SnakeAnimations::kSegmentInfo);
  renderer_.Reset(gameObject().GetComponentInChildren<engine::Renderer>(true));
}

void SubSegment::Start() {
  if (engine::Shader* shader = ShaderConfig::SnakeShader())
    if (material_) material_->SetShader(shader);
}

// Needs Awake to have run, because it clones the material of the renderer found there. Without a
// renderer or a shared material it stops with the parent and animations set but no material, and
// the methods that write to the material then do nothing.
void SubSegment::Setup(Segment* segment) {
  segmentParent_.Reset(segment);
  snakeAnimations_.Reset(gameObject().GetComponentInChildren<SnakeAnimations>(true));
  engine::Renderer* r = renderer_.Get();
  if (!r || !r->sharedMaterial()) return;
  // Every later change of the look touches this scale only.
  material_ = engine::Material::Clone(*r->sharedMaterial());
  r->SetSharedMaterial(material_);
}

void SubSegment::WriteInfo(float x, float y) {
  if (material_) material_->SetVector(infoPropertyID, engine::Vector4(x, y, 0, 0));
}

// Turns the index round: 0 gives 7, 2 gives 5 and 7 gives 0. An index outside 0 to 7 gives 0 too.
// The type is written again from the parent, or as 0 without one.
void SubSegment::SetGradient(int indexGradient) {
  const float x = indexGradient >= 0 && indexGradient <= 7 ? static_cast<float>(7 - indexGradient) : 0.0f;
  Segment* parent = segmentParent_.Get();
  WriteInfo(x, parent ? static_cast<float>(parent->GetSegmentType()) : 0.0f);
}

// The argument is ignored: the type is read from the parent segment. The x part is read back
// first, so the gradient step survives.
void SubSegment::SetMaterial(int /*type*/) {
  if (!material_) return;
  Segment* parent = segmentParent_.Get();
  WriteInfo(material_->GetVector(infoPropertyID).x, parent ? static_cast<float>(parent->GetSegmentType()) : 0.0f);
}

// Shows the given type on this scale without changing the parent's own type, so a later
// SetGradient or SetMaterial puts the parent's type back.
void SubSegment::RandomizeType(int type) {
  if (!material_) return;
  WriteInfo(material_->GetVector(infoPropertyID).x, static_cast<float>(type));
}

// The version is switched in the shared ShaderConfig, but only this scale's material takes up the
// resulting shader here.
void SubSegment::ChangeShaderVersion(bool version) {
  ShaderConfig::ChangeShaderVersion(version);
  if (engine::Shader* shader = ShaderConfig::SnakeShader())
    if (material_) material_->SetShader(shader);
}

void SubSegment::EffectBreakLayer() {
  if (engine::ParticleSystem* p = vfxBreak.Get()) {
    p->Stop();
    p->Play();
  }
}

void SubSegment::EffectDamage() {
  if (SnakeAnimations* a = snakeAnimations_.Get()) a->DamageAnimation();
}

void SubSegment::TakeDamage(float damage) {
  if (Segment* parent = segmentParent_.Get()) parent->ModifyHealth(damage, TypeFeedback::Damage);
}

void SubSegment::HitEffect(bool isCritical) {
  if (Segment* parent = segmentParent_.Get()) parent->HitEffectSubSegment(this, isCritical);
}

Segment* SubSegment::SegmentParent() const { return segmentParent_.Get(); }
SnakeAnimations* SubSegment::snakeAnimations() const { return snakeAnimations_.Get(); }

COILFIRE_REGISTER_CLASS(SubSegment, engine::Behaviour);

}  // namespace game

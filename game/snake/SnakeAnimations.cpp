/*
 * Shows what happens to a snake part by writing named shader properties on the material of its
 * renderer. Timed effects are routines that wait a frame, add the frame time and write the next
 * value, and they start only while the component is active and enabled; the rest write once.
 * Writes are dropped while there is no renderer or material. Only the damage flash keeps a handle,
 * which lets a new hit restart it and lets others ask whether it is running.
 */
#include "game/snake/SnakeAnimations.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/render/Shader.hpp"

namespace game {

using engine::Shader;

// The names are turned into ids once per component; they have to match the names in
// RegisterShaders, or the effect writes to a property the shader does not declare.
SnakeAnimations::SnakeAnimations()
    : infoPropertyID(Shader::PropertyToID(kSegmentInfo)),
      damagePropertyID(Shader::PropertyToID("_Damage_Opacity")),
      damageVertexPropertyID(Shader::PropertyToID("_Damage_Vertex_Opacity")),
      healPropertyID(Shader::PropertyToID("_Heal_Opacity")),
      saturationPropertyID(Shader::PropertyToID("_Saturation_Slider")),
      rotatePropertyID(Shader::PropertyToID("_Rotate_Amplitude")),
      breakPropertyID(Shader::PropertyToID("_Breaking_Opacity")),
      shieldPropertyID(Shader::PropertyToID("_Segment_Shield")),
      furiousPropertyID(Shader::PropertyToID("_Segment_Furious")),
      invulnerablePropertyID(Shader::PropertyToID("_Invulnerable_Opacity")),
      explosivePropertyID(Shader::PropertyToID("_Explosive_Amount")) {}

void SnakeAnimations::RegisterShaders() {
  // Both shaders get the same list, so the effects work unchanged whichever variant is in use.
  std::vector<engine::ShaderProperty> props = {
      engine::ShaderProperty::Colour("_Color", engine::Color(0.35f, 0.7f, 0.3f, 1)),
      engine::ShaderProperty::Vector(kSegmentInfo),
      engine::ShaderProperty::Float("_Damage_Opacity"),
      engine::ShaderProperty::Float("_Damage_Vertex_Opacity"),
      engine::ShaderProperty::Float("_Heal_Opacity"),
      engine::ShaderProperty::Float("_Saturation_Slider", 1),
      engine::ShaderProperty::Float("_Rotate_Amplitude", 0.2f),
      engine::ShaderProperty::Float("_Breaking_Opacity"),
      engine::ShaderProperty::Float("_Segment_Shield", 1),
      engine::ShaderProperty::Float("_Segment_Furious"),
      engine::ShaderProperty::Float("_Invulnerable_Opacity"),
      engine::ShaderProperty::Float("_Explosive_Amount"),
  };
  // The check lets this run again without registering a name twice.
  if (!Shader::Exists("Brightforge/Shader_SnakeSegments")) Shader::Register("Brightforge/Shader_SnakeSegments", props);
  if (!Shader::Exists("Brightforge/Shader_SnakeSegments_Lightweight"))
    Shader::Register("Brightforge/Shader_SnakeSegments_Lightweight", props);
}

engine::Material* SnakeAnimations::material() const {
  engine::Renderer* r = snakeMeshRenderer.Get();
  return r ? r->sharedMaterial().get() : nullptr;
}

void SnakeAnimations::SetFloat(int id, float v) {
  if (engine::Material* m = material()) m->SetFloat(id, v);
}

// Writes the start value at once, then one value per frame. A duration of zero or less skips the
// loop, leaves the value at the start and still calls done.
engine::Routine SnakeAnimations::Tween(int id, float from, float to, float duration, std::function<void()> done) {
  float t = 0;
  SetFloat(id, from);
  while (t < duration) {
    co_await engine::WaitFrames(1);
    t += engine::Time::deltaTime();
    // The cap keeps a long last frame from overshooting. From -1 to 0 in 0.2 seconds, t = 0.05
    // gives -0.75.
    SetFloat(id, from + (to - from) * std::min(t / duration, 1.0f));
  }
  if (done) done();
}

engine::Routine SnakeAnimations::Damage() {
  constexpr float kHalf = 0.175f;
  constexpr float kPeak = 0.4f;
  auto set = [this](float o) {
    SetFloat(damagePropertyID, o);
    // The vertex effect follows the flash in proportion: an opacity of 0.4 gives 0.12, and 0.2
    // gives 0.06.
    SetFloat(damageVertexPropertyID, std::clamp(0.12f * o / kPeak, 0.0f, 0.12f));
  };
  float t = 0;
  set(0);
  while (t < 2 * kHalf) {
    co_await engine::WaitFrames(1);
    t += engine::Time::deltaTime();
    // A straight rise to 0.4 and a straight fall: t = 0.0875 and t = 0.2625 both give 0.2. The max
    // stops the last frame from going below zero.
    const float o = t < kHalf ? kPeak * t / kHalf : kPeak * std::max(0.0f, 1 - (t - kHalf) / kHalf);
    set(o);
  }
  set(0);
  // An empty handle makes IsDamageRunning false and tells DamageAnimation that there is nothing to
  // stop.
  damageSequence_ = {};
}

void SnakeAnimations::DamageAnimation() {
  if (!isActiveAndEnabled()) return;
  // A hit during a flash restarts it instead of stacking a second one.
  if (damageSequence_) StopRoutine(damageSequence_);
  damageSequence_ = {};
  damageSequence_ = StartRoutine(Damage());
}

engine::Routine SnakeAnimations::Death(bool deathLeft) {
  constexpr float kTurn = 0.26666668f;
  // The wobble fades out before the body turns: 0.16 seconds of tween and a wait of about 0.27 put
  // the start of the turn roughly 0.43 seconds after the call.
  co_await Nested(Tween(rotatePropertyID, 0.2f, 0, 0.16f));
  co_await engine::WaitForSeconds(kTurn);
  engine::GameObject* bodyObject = snakeBodyTransform.Get();
  engine::Transform* body = bodyObject ? &bodyObject->transform() : nullptr;
  const engine::Vector3 start = body ? engine::ToEuler(body->localRotation()) : engine::Vector3(0);
  // The roll of 35 degrees is added to this component's own rotation, while the turn starts from
  // the body's.
  const engine::Vector3 target =
      engine::ToEuler(transform().localRotation()) + engine::Vector3(0, 0, deathLeft ? 35.0f : -35.0f);
  float t = 0;
  while (t < kTurn) {
    co_await engine::WaitFrames(1);
    t += engine::Time::deltaTime();
    const float x = std::min(t / kTurn, 1.0f);
    // Cubic ease in and out: x = 0.25 gives 0.0625, 0.5 gives 0.5 and 0.75 gives 0.9375.
    const float eased = x < 0.5f ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3.0f) / 2;
    // The body is looked up again after each wait, as it may have been destroyed meanwhile; the
    // colour fade below carries on without it and uses the uneased x.
    if ((bodyObject = snakeBodyTransform.Get()) && (body = &bodyObject->transform()))
      body->SetLocalRotation(engine::Euler(start + (target - start) * eased));
    SetFloat(saturationPropertyID, 1 - x);
  }
}

void SnakeAnimations::DeathAnimation(bool deathLeft) {
  DamageAnimation();
  if (isActiveAndEnabled()) StartRoutine(Death(deathLeft));
}

void SnakeAnimations::HealAnimation() {
  if (!isActiveAndEnabled()) return;
  // The component is passed as a parameter because a coroutine keeps its parameters in its frame,
  // whereas a lambda's captures would die with the temporary lambda at the end of this statement.
  StartRoutine([](SnakeAnimations* self) -> engine::Routine {
    co_await self->Nested(self->Tween(self->healPropertyID, 0, 0.4f, 0.175f));
    co_await self->Nested(self->Tween(self->healPropertyID, 0.4f, 0, 0.175f));
  }(this));
}

void SnakeAnimations::FuriousOnAnimation() {
  engine::Material* m = material();
  if (!m) return;
  const engine::Vector4 info = m->GetVector(infoPropertyID);
  // Only x is kept from the old vector; y becomes 2 here and goes back to 0 in
  // FuriousOffAnimation.
  m->SetVector(infoPropertyID, engine::Vector4(info.x, 2, 0, 0));
  m->SetFloat(furiousPropertyID, 1);
}

void SnakeAnimations::FuriousOffAnimation() {
  if (!isActiveAndEnabled()) return;
  StartRoutine([](SnakeAnimations* self) -> engine::Routine {
    float t = 0;
    while (t < 1) {
      co_await engine::WaitFrames(1);
      t += engine::Time::deltaTime();
      const float x = std::min(t, 1.0f);
      self->SetFloat(self->furiousPropertyID, self->furiousCurve ? self->furiousCurve(x) : 1 - x);
    }
    // The info vector is reset only after the glow has faded, and the material is fetched anew
    // because frames have passed.
    if (engine::Material* m = self->material()) {
      const engine::Vector4 info = m->GetVector(self->infoPropertyID);
      m->SetVector(self->infoPropertyID, engine::Vector4(info.x, 0, 0, 0));
    }
  }(this));
}

void SnakeAnimations::InvulnerableToggleAnimation(bool isInvulnerable) {
  if (!isActiveAndEnabled()) return;
  // Switching off starts from 0, the value at which switching on ends.
  StartRoutine(isInvulnerable ? Tween(invulnerablePropertyID, -1, 0, 0.2f) : Tween(invulnerablePropertyID, 0, 1, 0.2f));
}

void SnakeAnimations::BreakAnimation() {
  if (!isActiveAndEnabled()) return;
  // The shield value drops to zero only when the break tween has finished, 0.25 seconds later.
  StartRoutine(Tween(breakPropertyID, 0, 1, 0.25f, [this] { SetFloat(shieldPropertyID, 0); }));
}

void SnakeAnimations::ExplosiveAnimation(float explosiveAmount) { SetFloat(explosivePropertyID, explosiveAmount); }

COILFIRE_REGISTER_CLASS(SnakeAnimations, engine::Behaviour);

}  // namespace game

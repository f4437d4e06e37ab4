#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace game {

// The segment shader's feedback effects on one sub-segment's material: short value tweens of its
// named properties.
class SnakeAnimations : public engine::Behaviour {
 public:
  static constexpr const char* kSegmentInfo = "_Segment_Info";

  engine::Ref<engine::GameObject> snakeBodyTransform;
  engine::Ref<engine::Renderer> snakeMeshRenderer;
  // The fade of the fury glow when a boost ends (0..1 → opacity); a straight fade when unset.
  std::function<float(float)> furiousCurve;

  const int infoPropertyID;
  const int damagePropertyID;
  const int damageVertexPropertyID;
  const int healPropertyID;
  const int saturationPropertyID;
  const int rotatePropertyID;
  const int breakPropertyID;
  const int shieldPropertyID;
  const int furiousPropertyID;
  const int invulnerablePropertyID;
  const int explosivePropertyID;

  SnakeAnimations();
  bool WantsUpdate() const override { return false; }

  void DamageAnimation();
  void DeathAnimation(bool deathLeft);
  void HealAnimation();
  void FuriousOnAnimation();
  void FuriousOffAnimation();
  void InvulnerableToggleAnimation(bool isInvulnerable);
  void BreakAnimation();
  void ExplosiveAnimation(float explosiveAmount);

  bool IsDamageRunning() const { return static_cast<bool>(damageSequence_); }
  // The sub-segment's own material copy (the renderer's shared material once set up).
  engine::Material* material() const;

  // Registers the segment shaders' property lists with the engine's shader registry.
  static void RegisterShaders();

 private:
  engine::Routine Damage();
  engine::Routine Death(bool deathLeft);
  engine::Routine Tween(int id, float from, float to, float duration, std::function<void()> done = {});
  void SetFloat(int id, float v);

  engine::RoutineHandle damageSequence_;
};

}  // namespace game

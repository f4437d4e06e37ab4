#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/render/Material.hpp"
#include "game/snake/BlastTargets.hpp"

namespace engine {
class GameObject;
class ImpulseSource;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class BreakableObject;
class IDamageable;
class Segment;

// A barrel on a breakable object: shows its blast radius and swells as it is hit, and when it
// breaks shakes, vanishes and after a short delay blasts everything in its sphere, breaking other
// barrels at once so that barrels set each other off.
class ExplosiveBarrel : public engine::Behaviour {
 public:
  float AreaRange = 60;
  float BarrelBaseDamage = 100;
  float LevelUpMultiplier = 1;
  float delayToDealDamage = 0.2f;
  float damageRadiusVFXFactor = 0.6f;
  float cameraShakeForce = 0.6f;
  float shakeDuration = 0.2f;
  float shakeStrength = 0.3f;
  int shakeVibrato = 10;
  COILFIRE_FIELDS(ExplosiveBarrel, AreaRange, BarrelBaseDamage, LevelUpMultiplier, delayToDealDamage,
                  damageRadiusVFXFactor, cameraShakeForce, shakeDuration, shakeStrength, shakeVibrato)

  static constexpr float kShakeGateSeconds = 0.5f;

  engine::Ref<BreakableObject> breakableObject;
  engine::Ref<engine::MeshRenderer> barrelMesh;
  engine::Ref<engine::ParticleSystem> wickOnFire;
  engine::Ref<engine::ParticleSystem> vfxExplosion;
  engine::Ref<engine::GameObject> visualRangeRingPfb;
  engine::Ref<engine::GameObject> visualRangeFillerPfb;

  // What a blast of `radius` at `center` reaches (the gunner too).
  static BlastTargets GetObjectsInArea(const engine::Vector3& center, float radius);

  void ShakeCamera();
  void ApplySnakeDamage(Segment* segment);
  void ShowRange();
  void UpdateBarrelAppearance();
  void CreateHitEffectEnemy(const engine::Vector3& position, const engine::Vector3& scale);

  float BarrelTotalDamage() const { return barrelTotalDamage_; }
  float ExplosionArea() const { return explosionArea; }
  bool ShowedRange() const { return showedRange; }
  bool IsShaking() const { return isShaking; }
  int Explosions() const { return explosions_; }
  engine::Material* BodyMaterial() const { return material.get(); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Explode();
  engine::Task<void> ExplodeAsync();

  engine::MaterialPtr material;
  engine::Ref<engine::ImpulseSource> impulse_;
  bool showedRange = false;
  bool isShaking = false;
  float explosionArea = 0;
  float barrelTotalDamage_ = 0;
  bool exploding_ = false;
  int explosions_ = 0;
};

}  // namespace game

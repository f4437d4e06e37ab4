#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/toolkit/pool/Pooled.hpp"
#include "game/toolkit/vfx/VFXTypeSO.hpp"

namespace game {

// A pooled effect: plays its particle system when handed out and goes back to its pool once the
// system's duration has passed.
class VFXBehavior : public Brightforge::Pooled<VFXBehavior> {
 public:
  engine::AssetRef<VFXTypeSO> vfxType;
  int amount = 15;
  int maximumSize = 0;
  engine::Ref<engine::ParticleSystem> particle;
  COILFIRE_FIELDS(VFXBehavior, vfxType, amount, maximumSize)

  VFXTypeSO* Type() const { return vfxType.Get(); }
  int Amount() const { return amount; }
  int MaximumSize() const { return maximumSize; }
  engine::ParticleSystem* Particle() const { return particle.Get(); }

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  void SetStartColor(const engine::Color& color);
  void SetStartColor(const engine::Color& colorA, const engine::Color& colorB);

  // Back to the pool that handed it out; nothing when that pool is gone.
  void ReleaseToPool();

 protected:
  void OnSpawn() override;
  void OnDespawn() override;
  void FindParticle();

 private:
  std::vector<engine::ParticleSystem*> GetAllParticleSystems() const;
  engine::Routine ReleaseAfter(float seconds);
};

// The plain particle effect.
class VFX : public VFXBehavior {};

}  // namespace game

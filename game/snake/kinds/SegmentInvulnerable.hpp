#pragma once

#include "engine/data/AssetRef.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/kinds/SegmentInvulnerableSO.hpp"

namespace game {

// Ignores every hit but the air strike's during the invulnerable phase of the shared clock.
class SegmentInvulnerable : public Segment {
 public:
  engine::AssetRef<SegmentInvulnerableSO> invulnerableSO;
  COILFIRE_FIELDS_DERIVED(SegmentInvulnerable, Segment, invulnerableSO)

  engine::Ref<engine::GameObject> infinityIcon;
  bool invulnerable = false;

  bool WantsUpdate() const override { return true; }
  void Start() override;
  void Update() override;
  using Segment::ModifyHealth;
  void ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) override;

 protected:
  int GetAudio(bool isCritical) const override;
};

}  // namespace game

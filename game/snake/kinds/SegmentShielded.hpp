#pragma once

#include "engine/data/TemplateRef.hpp"
#include "game/snake/Segment.hpp"

namespace game {

// Must first lose its shield points, one per ordinary hit; the break refills its hit points.
// While the shield holds, currentHp counts shield points.
class SegmentShielded : public Segment {
 public:
  float shieldMulti = 0.05f;
  int sniperDamage = 3;
  engine::TemplateRef vfxShieldHit;
  // The scales' colour once the shield is gone (the basic look).
  engine::Color brokenColor{0.3f, 0.65f, 0.3f, 1};
  COILFIRE_FIELDS_DERIVED(SegmentShielded, Segment, shieldMulti, sniperDamage, vfxShieldHit, brokenColor)

  engine::Ref<engine::GameObject> shieldIcon;
  bool shieldBreaked = false;

  bool IsProtected() const { return !shieldBreaked; }
  // Shield points at the start: HpWithDifficulty × shieldMulti, whole, at least one.
  int ShieldPoints() const;

  void Start() override;
  using Segment::ModifyHealth;
  void ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) override;
  void HitEffect(float amount, TypeFeedback typeFeedback, const engine::TemplateRef* customPopUp) override;
  void Dies() override;
  void BreakShield();

 protected:
  int GetAudio(bool isCritical) const override;

 private:
  void ShieldSpark();
  engine::Task<void> TakeBrokenLook();
};

}  // namespace game

/*
 * Counts a timer down in Update and heals when it runs out; the heal itself passes through
 * ModifyHealth, which rewinds the timer, so a hurt segment left alone heals once every
 * timeToStartHeal seconds.
 */
#pragma once

#include "engine/data/TemplateRef.hpp"
#include "game/snake/Segment.hpp"

namespace game {

// Heals itself after a quiet spell without changes to its hit points.
class SegmentRegenerator : public Segment {
 public:
  float timeToStartHeal = 2;
  float healMulti = 0.1f;
  engine::TemplateRef regenFeedbackPrefab;
  COILFIRE_FIELDS_DERIVED(SegmentRegenerator, Segment, timeToStartHeal, healMulti, regenFeedbackPrefab)

  float curTime = 0;
  // With 200 total hit points each heal gives 20.
  float HealAmount() const { return TotalHp() * healMulti; }

  bool WantsUpdate() const override { return true; }
  void Update() override;
  void Heal();
  using Segment::ModifyHealth;
  void ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage,
                    const engine::TemplateRef* customPopUp) override;
};

}  // namespace game

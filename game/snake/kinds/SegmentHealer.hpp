#pragma once

#include "engine/data/TemplateRef.hpp"
#include "game/snake/Segment.hpp"

namespace game {

// Sends a heal orb to each hurt neighbour at a fixed rhythm.
class SegmentHealer : public Segment {
 public:
  float timeToHeal = 3;
  float healMulti = 0.1f;
  engine::TemplateRef vfxSendHeal;
  engine::TemplateRef healFeedbackPrefab;
  COILFIRE_FIELDS_DERIVED(SegmentHealer, Segment, timeToHeal, healMulti, vfxSendHeal, healFeedbackPrefab)

  // Seconds of the orb's flight.
  static constexpr float kOrbFlight = 0.5f;

  float curTime = 0;
  float HealAmount() const { return TotalHp() * healMulti; }

  bool WantsUpdate() const override { return true; }
  void Start() override;
  void Update() override;
  void HealAdjacents();
  void HealSegment(Segment* segment);

 private:
  static bool NeedsHealing(Segment* s);
  void PlayHealSound();
};

}  // namespace game

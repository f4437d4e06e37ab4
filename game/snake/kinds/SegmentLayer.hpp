#pragma once

#include <vector>

#include "game/snake/Segment.hpp"

namespace game {

// Several bars of hit points, one after the other, each a share of TotalHp; only the last bar's
// end is the segment's death. A blast that breaks a bar carries its overflow into the next.
class SegmentLayer : public Segment {
 public:
  std::vector<float> layers = {0.3f, 0.3f, 0.4f};
  COILFIRE_FIELDS_DERIVED(SegmentLayer, Segment, layers)

  engine::Ref<engine::WorldText> txtNextLayer;
  float residualDamage = 0;

  float CurrentLayerHp() const { return layers.empty() ? 0.0f : TotalHp() * layers[0]; }
  float NextLayerHp() const { return layers.size() >= 2 ? TotalHp() * layers[1] : 0.0f; }

  void Awake() override;
  void Start() override;
  using Segment::ModifyHealth;
  void ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) override;
  void Dies() override;
  void SetNewLayer();
  void Effect();
};

}  // namespace game

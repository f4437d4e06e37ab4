/*
 * Works through the bars by dropping the front of layers each time Dies comes with more than one
 * left. SetNewLayer then fills the current hit points from the new front, less any overflow that
 * ModifyHealth stored in residualDamage. With one bar left, Dies goes to the base and the segment
 * ends.
 */
#include "game/snake/kinds/SegmentLayer.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/snake/kinds/KindEffects.hpp"
#include "game/toolkit/helpers/HealthHelper.hpp"

namespace game {

void SegmentLayer::Awake() {
  Segment::Awake();
  if (!layers.empty()) return;
  engine::Log::Error("SegmentLayer '", gameObject().name(),
                     "': layers is empty (expected at least one share of TotalHp, for example [0.5, 0.5]); "
                     "the segment has one layer of its whole hit points");
  layers = {1.0f};
}

void SegmentLayer::Start() {
  Segment::Start();
  SetNewLayer();
}

void SegmentLayer::Effect() {
  kinds::ForEachSubSegment(*this, [](SubSegment& s) { s.EffectBreakLayer(); });
}

void SegmentLayer::SetNewLayer() {
  Effect();
  // A carried overflow larger than the new layer leaves it at 0: the next hit breaks it.
  SetCurrentHP(std::max(0.0f, CurrentLayerHp() + residualDamage));
  // Spent once, so that a later layer does not lose the same overflow again.
  residualDamage = 0;
  if (engine::WorldText* t = txtNextLayer.Get()) {
    const float next = NextLayerHp();
    t->text = next != 0 ? HealthHelper::Format(next) : std::string();
  }
}

void SegmentLayer::ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) {
  // A blast of -50 on 30 hit points stores -20, and a next layer of 40 then starts at 20. This is
  // worked out before the base call can change currentHp.
  if (typeDamage == TypeDamage::Explosion) residualDamage = std::min(amount + currentHp, 0.0f);
  Segment::ModifyHealth(amount, typeFeedback, typeDamage, nullptr);
}

void SegmentLayer::Dies() {
  if (layers.size() <= 1) {
    Segment::Dies();
    return;
  }
  layers.erase(layers.begin());
  SetNewLayer();
  kinds::ForEachAnimation(*this, [](SnakeAnimations& a) { a.BreakAnimation(); });
}

COILFIRE_REGISTER_CLASS(SegmentLayer, Segment);

}  // namespace game

/*
 * Heals the segments directly in front and behind at a fixed interval. Update counts down,
 * HealAdjacents picks the neighbours in need, and HealSegment sends each an orb whose arrival
 * applies the heal. The callback holds copies and references only, so it doesn't depend on this
 * healer still existing.
 */
#include "game/snake/kinds/SegmentHealer.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/core/RunState.hpp"
#include "game/data/sound/AudioType.hpp"
#include "game/snake/kinds/SegmentShielded.hpp"

namespace game {

void SegmentHealer::Start() {
  Segment::Start();
  curTime = timeToHeal;
}

// Time spent paused or evolving doesn't count towards the next heal.
void SegmentHealer::Update() {
  if (GameManager::IsPaused() || GameManager::IsEvolving()) return;
  curTime -= engine::Time::deltaTime();
  if (curTime <= 0) HealAdjacents();
}

// A null neighbour, as at an end of the snake, simply needs no healing.
bool SegmentHealer::NeedsHealing(Segment* s) { return s && !s->IsDead() && s->currentHp < s->TotalHp(); }

void SegmentHealer::HealAdjacents() {
  // Starts a full interval again even if nobody needs healing, so a neighbour hurt just afterwards
  // waits for the next round.
  curTime = timeToHeal;
  Segment* front = FrontSegment();
  Segment* back = BackSegment();
  // Both needs are settled before either heal, because a heal without an orb lands at once. One
  // sound then covers both.
  const bool healFront = NeedsHealing(front);
  const bool healBack = NeedsHealing(back);
  if (healFront) HealSegment(front);
  if (healBack) HealSegment(back);
  if (healFront || healBack) PlayHealSound();
}

void SegmentHealer::PlayHealSound() {
  // The healers share one heal-sound gate.
  if (!RunState::PassGate(&RunState::EffectGates::healSound, static_cast<int>(audioDelay * 1000) / 1000.0)) return;
  SnakeAudio::PlaySFX(static_cast<int>(AudioType::sfxSegmentHeal), SnakeAudio::kVolume);
}

void SegmentHealer::HealSegment(Segment* segment) {
  if (!segment) return;
  // A shield that holds counts shield points: a heal there would be lost.
  if (auto* shielded = dynamic_cast<SegmentShielded*>(segment); shielded && shielded->IsProtected()) return;
  // The heal is sized when it is sent: it lands even if this healer dies meanwhile.
  const float amount = HealAmount();
  const engine::TemplateRef popUp = healFeedbackPrefab;
  auto land = [target = engine::Ref<Segment>(segment), amount, popUp] {
    if (Segment* s = target.Get()) s->ModifyHealth(amount, TypeFeedback::Heal, TypeDamage::Default, &popUp);
  };
  engine::GameObject* orb = vfxSendHeal ? world().Service<engine::TemplateRegistry>().Instantiate(
                                              vfxSendHeal, transform().position(), engine::Quaternion(1, 0, 0, 0))
                                        : nullptr;
  // With no orb template, or none made, the heal lands immediately instead of being lost.
  if (!orb) {
    land();
    return;
  }
  engine::Ref<engine::GameObject> orbRef(orb);
  // The orb flies to where the segment is now and doesn't follow it, but the heal still reaches
  // the segment itself wherever it has moved.
  engine::DOJump(orb->transform(), segment->transform().position(), 2, 1, kOrbFlight).OnComplete([land, orbRef] {
    land();
    if (engine::GameObject* o = orbRef.Get()) engine::Destroy(o);
  });
}

COILFIRE_REGISTER_CLASS(SegmentHealer, Segment);

}  // namespace game

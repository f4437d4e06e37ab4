/*
 * Gives a segment two lives on one counter: currentHp first holds shield points and, after
 * BreakShield, the full hit points. ModifyHealth turns hits into shield points while shieldBreaked
 * is false and passes them on unchanged afterwards. Dies goes by the same flag, so the first end
 * of the counter breaks the shield and the second is the death. An air strike skips the count and
 * breaks the shield directly.
 */
#include "game/snake/kinds/SegmentShielded.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/snake/kinds/KindEffects.hpp"

namespace game {

// The fraction is cut off: 250 hit points at 0.05 give 12, while 10 give 0, which is raised to 1.
int SegmentShielded::ShieldPoints() const {
  // A shield of no points would show 0 on a live segment; it always takes at least one hit.
  return std::max(1, static_cast<int>(std::trunc(HpWithDifficulty() * shieldMulti)));
}

void SegmentShielded::Start() {
  Segment::Start();
  // Comes after the base start, so the shield count is the value left standing.
  SetCurrentHP(static_cast<float>(ShieldPoints()));
  shieldBreaked = false;
  kinds::SetShown(shieldIcon, true);
}

void SegmentShielded::ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) {
  if (shieldBreaked) {
    Segment::ModifyHealth(amount, typeFeedback, typeDamage, nullptr);
    return;
  }
  // Healing cannot add shield points.
  if (typeFeedback == TypeFeedback::Heal) return;
  switch (typeDamage) {
    case TypeDamage::AirStrike:
      // The break comes first, so the strike's full amount is taken from the refilled hit points
      // and not from the shield.
      BreakShield();
      Segment::ModifyHealth(amount, typeFeedback, typeDamage, nullptr);
      return;
    case TypeDamage::Explosion:
      typeFeedback = TypeFeedback::Critical;
      // Takes all the shield points left, however many.
      amount = -currentHp;
      break;
    case TypeDamage::Sniper:
      typeFeedback = TypeFeedback::Critical;
      amount = static_cast<float>(-sniperDamage);
      break;
    default:
      amount = -1;
      break;
  }
  Segment::ModifyHealth(amount, typeFeedback, typeDamage, nullptr);
}

void SegmentShielded::Dies() {
  if (shieldBreaked)
    Segment::Dies();
  else
    BreakShield();
}

void SegmentShielded::BreakShield() {
  SetCurrentHP(TotalHp());
  if (engine::Animator* a = Anim()) a->SetTrigger("BreakShield");
  kinds::SetShown(shieldIcon, false);
  kinds::ForEachAnimation(*this, [](SnakeAnimations& a) { a.BreakAnimation(); });
  shieldBreaked = true;
  StartTask([this] { return TakeBrokenLook(); });
}

engine::Task<void> SegmentShielded::TakeBrokenLook() {
  // The scales take the basic look once the break flash has begun.
  co_await engine::Delay(0.15);
  const engine::Color colour = brokenColor;
  kinds::ForEachSubSegment(*this, [colour](SubSegment& sub) {
    sub.RandomizeType(0);
    if (engine::Material* m = sub.Material()) m->SetColor(colour);
  });
}

void SegmentShielded::HitEffect(float amount, TypeFeedback typeFeedback, const engine::TemplateRef* customPopUp) {
  Segment::HitEffect(amount, typeFeedback, customPopUp);
  if (shieldBreaked) return;
  kinds::ForEachAnimation(*this, [](SnakeAnimations& a) { a.DamageAnimation(); });
  HealEffect(typeFeedback);
  ShieldSpark();
}

void SegmentShielded::ShieldSpark() {
  if (!vfxShieldHit) return;
  engine::GameObject* spark = world().Service<engine::TemplateRegistry>().Instantiate(
      vfxShieldHit, transform().position(), engine::Quaternion(1, 0, 0, 0));
  if (!spark) return;
  // The spark may be destroyed during its half-second rise, so the callback looks it up again
  // through this reference.
  engine::Ref<engine::GameObject> sparkRef(spark);
  engine::DOMove(spark->transform(), spark->transform().position() + 2.0f * engine::Up(), 0.5f).OnComplete([sparkRef] {
    engine::GameObject* s = sparkRef.Get();
    if (!s) return;
    if (auto* p = s->GetComponentInChildren<engine::ParticleSystem>(true)) {
      p->Stop();
      p->Play();
    }
    engine::Destroy(s, 1.0f);
  });
}

int SegmentShielded::GetAudio(bool isCritical) const {
  // While the shield holds, a critical hit sounds like any other.
  if (!shieldBreaked) return sfxHit;
  return isCritical ? sfxCriticalHit : SfxBaseHit;
}

COILFIRE_REGISTER_CLASS(SegmentShielded, Segment);

}  // namespace game

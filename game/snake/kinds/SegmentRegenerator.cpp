#include "game/snake/kinds/SegmentRegenerator.hpp"

#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/data/sound/AudioType.hpp"

namespace game {

void SegmentRegenerator::Update() {
  if (GameManager::IsPaused() || GameManager::IsEvolving() || GameManager::IsGameOver()) return;
  curTime -= engine::Time::deltaTime();
  if (curTime <= 0) Heal();
}

void SegmentRegenerator::Heal() {
  // A dead segment left in place as the snake's last stays dead.
  if (isDead || currentHp >= TotalHp()) return;
  SnakeAudio::PlaySFX(static_cast<int>(AudioType::sfxSegmentHeal), SnakeAudio::kVolume);
  ModifyHealth(HealAmount(), TypeFeedback::Heal, TypeDamage::Default, &regenFeedbackPrefab);
}

void SegmentRegenerator::ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage,
                                      const engine::TemplateRef* customPopUp) {
  Segment::ModifyHealth(amount, typeFeedback, typeDamage, customPopUp);
  // Every change restarts the quiet spell.
  curTime = timeToStartHeal;
}

COILFIRE_REGISTER_CLASS(SegmentRegenerator, Segment);

}  // namespace game

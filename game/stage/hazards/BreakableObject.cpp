/*
 * Keeps the health of a breakable prop and shows every change of it. Start fills the health from
 * TotalHp, and TakeDamage then lowers it, refreshes number, look, animation and bar, and hands
 * over to Die at zero. Die picks one ending: the OnDeath listeners, staying visible, or hiding the
 * model with smoke. Callbacks may destroy the object midway, so both methods hold a ref to it and
 * test that before going on.
 */
#include "game/stage/hazards/BreakableObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/core/DifficultyHp.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/hazards/HealthBarLabel.hpp"
#include "game/toolkit/helpers/HealthHelper.hpp"
#include "game/toolkit/helpers/Helpers.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(BreakableObject, engine::Behaviour);

using Brightforge::Helpers::Helpers;

LevelMulti BreakableObject::GetLevelMulti() const {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetLevelMultipliers() : LevelMulti::Default();
}

float BreakableObject::HpWithDifficulty() const {
  return DifficultyHp::WithDifficulty(BaseHp(), GetLevelMulti().difficulty);
}
// Worked out anew on each call from the current multipliers, so the maximum can shift while
// currentHealth stays as it was.
float BreakableObject::TotalHp() const { return DifficultyHp::Total(HpWithDifficulty(), GetLevelMulti().hpIncrement); }

void BreakableObject::Awake() { _collider.Reset(GetComponent<engine::Collider>()); }

void BreakableObject::Start() {
  currentHealth = TotalHp();
  UpdateLook();
  if (HealthBarLabel* bar = healthBar.Get()) bar->UpdateHealthUI(currentHealth, TotalHp());
}

void BreakableObject::UpdateLook() {
  const int count = static_cast<int>(visualMeshes.size());
  if (count < 2) return;
  const float total = TotalHp();
  // Without hit points the object shows its most damaged look, never a NaN index.
  const float share = total > 0 ? currentHealth / (total / static_cast<float>(count)) : 0.0f;
  // With 4 looks and a total of 100 each look covers 25 points: 60 left gives 2.4 and so look 2,
  // and 0 gives look 0. Full health gives 4, which the clamp brings back to 3.
  const int index = std::clamp(static_cast<int>(std::floor(share)), 0, count - 1);
  // The index starts at -1, so the first call gets past this and sets a material.
  if (index == currentMeshIndex) return;
  currentMeshIndex = index;
  if (engine::MeshRenderer* r = visualBase.Get()) r->SetSharedMaterial(visualMeshes[static_cast<std::size_t>(index)]);
}

void BreakableObject::HitEffect(float amount, bool isCritical) {
  const engine::Vector3 at = transform().position();
  if (amount < 0) VFXManager::GetVFX(vfxWallHitted.Get(), at);
  hitNumbers_.Show(vfxFeedback.Get(), at,
                   isCritical ? VFXFeedback::FeedbackType::Critical : VFXFeedback::FeedbackType::Normal,
                   HealthHelper::Format(amount), 0.5f, 1.3f, 0.5f, 0.5f);
}

void BreakableObject::TakeDamage(float damage, bool isCritical, bool /*hitKill*/) {
  if (broken_) return;
  // Damage comes in negative: 30 left and a hit of -50 end at 0, though the number shown is still
  // made from -50. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp does not allow.
  currentHealth = std::clamp(currentHealth + damage, 0.0f, std::max(TotalHp(), 0.0f));
  HitEffect(damage, isCritical);
  UpdateLook();
  if (engine::Animator* a = animatorBase.Get()) a->SetTrigger("Damage");
  if (HealthBarLabel* bar = healthBar.Get()) bar->UpdateHealthUI(currentHealth, TotalHp());
  engine::Ref<BreakableObject> self(this);
  if (currentHealth <= 0) Die();
  if (self) OnDamage.Raise();
}

void BreakableObject::Die() {
  // Set before any callback runs, so damage dealt from inside one returns at once and cannot break
  // the object twice.
  broken_ = true;
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
  engine::Ref<BreakableObject> self(this);
  if (actionToActivateOnDeath) actionToActivateOnDeath();
  if (!self) return;
  if (!OnDeath.Empty()) {
    OnDeath.Raise();
    return;
  }
  if (!destroyOnDie) {
    if (HealthBarLabel* bar = healthBar.Get()) bar->gameObject().SetActive(false);
    return;
  }
  // Breaking hides the model but leaves the object itself in place, so its other components can go
  // on working.
  if (engine::MeshRenderer* r = visualBase.Get()) {
    r->gameObject().SetActive(false);
    if (HealthBarLabel* bar = healthBar.Get()) bar->gameObject().SetActive(false);
    VFXManager::GetVFX(vfxSmokeExplosion.Get(), transform().position());
  }
}

}  // namespace game

/*
 * Runs a bat from its appearance to its death. Awake finds the parts it works with; Start fills
 * its health and aims the flight at the gunner's position at that moment. Shots go through
 * TakeDamage to ModifyHealth and, at zero health, to Die, while touching the gunner starts Bite, a
 * task that waits before it deals its damage. The flags isAttacking and isDead are shared by these
 * paths: a biting bat takes no shots and starts no second bite, and death runs once.
 */
#include "game/stage/enemies/EnemyBehaviour.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/async/TaskScheduler.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/CameraController.hpp"
#include "game/core/DifficultyHp.hpp"
#include "game/core/XPStatSO.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/enemies/EnemiesService.hpp"
#include "game/stage/enemies/MovementBehaviour.hpp"
#include "game/stage/hazards/HealthBarLabel.hpp"
#include "game/toolkit/events/GameEventSO.hpp"
#include "game/toolkit/helpers/HealthHelper.hpp"
#include "game/toolkit/helpers/Helpers.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(EnemyBehaviour, engine::Behaviour);
COILFIRE_REGISTER_CLASS(Enemy, engine::Behaviour);

using Brightforge::Helpers::Helpers;

namespace {
float Whole(float x) { return Helpers::RoundToNearestMultiple(x, 1); }
}  // namespace

LevelMulti EnemyBehaviour::GetLevelMulti() const {
  GameManager* gm = GameManager::Instance();
  // Without a GameManager the bat falls back to the default multipliers.
  return gm ? gm->GetLevelMultipliers() : LevelMulti::Default();
}

float EnemyBehaviour::HpWithDifficulty() const {
  return DifficultyHp::WithDifficulty(BaseHp(), GetLevelMulti().difficulty);
}
// The order matters: the difficulty is applied to the base health first, and the level's increment
// works on that result.
float EnemyBehaviour::TotalHp() const { return DifficultyHp::Total(HpWithDifficulty(), GetLevelMulti().hpIncrement); }
// The product is rounded to a whole number: a base of 50 with a multiplier of 1.125 gives 56.25,
// so 56.
float EnemyBehaviour::TotalDamage() const { return Whole(BaseDamage() * EnemiesService::GetMultiplier(enemyType)); }

MovementBehaviour* EnemyBehaviour::GetMovementBehaviour() const { return movementBehaviour.Get(); }

void EnemyBehaviour::Awake() {
  playerHealth.Reset(world().FindObjectOfType<PlayerHealth>());
  animator.Reset(gameObject().GetComponentInChildren<engine::Animator>(true));
  movementBehaviour.Reset(GetComponent<MovementBehaviour>());
  col.Reset(GetComponent<engine::Collider>());
}

void EnemyBehaviour::OnEnable() {
  // All three events use the ordinary Die, so a bat cleared this way also raises OnDied and drops
  // its experience.
  ListenWhileEnabled(GameManager::OnPlayerRevived(), &EnemyBehaviour::Die);
  ListenWhileEnabled(StageManager::OnStageCompleted(), &EnemyBehaviour::Die);
  ListenWhileEnabled(StageManager::OnSubstageCompleted(), &EnemyBehaviour::Die);
}

void EnemyBehaviour::Start() {
  mainCamera.Reset(engine::Camera::main());
  currentHealth = TotalHp();
  UpdateBar();
  // Looked up again for a bat that woke before there was a gunner to find.
  if (!playerHealth) playerHealth.Reset(world().FindObjectOfType<PlayerHealth>());
  PlayerHealth* gunner = playerHealth.Get();
  if (!gunner) return;  // nothing to fly at
  const engine::Vector3 target = gunner->transform().position();
  if (MovementBehaviour* m = movementBehaviour.Get()) m->Init(target);
  const engine::Vector3 towards = target - transform().position();
  const float length = glm::length(towards);
  // A bat born on its target has no direction to take; dividing by a zero length would give NaN,
  // so the direction stays zero and the rotation is left alone.
  direction = length > 0.00001f ? towards / length : engine::Vector3(0);
  if (length > 0.00001f) transform().LookAt(target);
}

void EnemyBehaviour::UpdateBar() {
  if (HealthBarLabel* bar = healthBar.Get()) bar->UpdateHealthUI(currentHealth, TotalHp());
}

bool EnemyBehaviour::IsObjectInView(const engine::Vector3& pos) {
  if (!mainCamera) mainCamera.Reset(engine::Camera::main());
  engine::Camera* camera = mainCamera.Get();
  if (!camera) return true;  // no view to leave
  const engine::Vector3 v = camera->WorldToViewportPoint(pos);
  // Viewport coordinates run from 0 to 1 across the screen, edges excluded here. The depth test is
  // needed as well, since a point behind the camera, such as (0.5, 0.5, -3), can still have x and
  // y in range.
  return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
}

void EnemyBehaviour::TakeDamage(float damage, bool isCritical, bool /*hitKill*/) {
  if (isAttacking || isDead) return;
  if (!IsObjectInView(transform().position())) return;
  // Shown before the health changes: a fatal hit sets isDead, after which HitEffect would return
  // without a number.
  HitEffect(damage, isCritical);
  ModifyHealth(damage);
}

void EnemyBehaviour::HitEffect(float amount, bool isCritical) {
  if (isDead) return;
  const engine::Vector3 at = transform().position();
  if (amount < 0) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Damage");
    VFXManager::GetVFX(vfxHit.Get(), at);
  }
  const auto kind = isCritical ? VFXFeedback::FeedbackType::Critical
                               : (amount < 0 ? VFXFeedback::FeedbackType::Normal : VFXFeedback::FeedbackType::Heal);
  hitNumbers_.Show(vfxFeedback.Get(), at, kind, HealthHelper::Format(amount), 0.5f, 1.3f, 0.5f, 0.5f);
}

void EnemyBehaviour::ModifyHealth(float damageAmount) {
  if (isDead) return;
  // The amount is signed, negative for a loss. With 10 health left, -15 gives 0 and not -5, and
  // healing stops at the total.
  currentHealth = std::clamp(currentHealth + damageAmount, 0.0f, TotalHp());
  UpdateBar();
  if (currentHealth <= 0) Die();
}

void EnemyBehaviour::StopFlight() {
  if (MovementBehaviour* m = movementBehaviour.Get()) m->SetEnabled(false);
}

void EnemyBehaviour::Die() {
  // The flag is set before any listener runs, so a listener that calls Die again changes nothing.
  if (isDead || gameObject().IsPendingDestroy()) return;
  isDead = true;
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Die");
  StopFlight();
  if (HealthBarLabel* bar = healthBar.Get()) bar->gameObject().SetActive(false);
  if (engine::Collider* c = col.Get()) c->SetEnabled(false);
  // A listener of OnDied or of the drop channel may destroy this bat, so the ref is tested after
  // the first raise and again before the delayed destroy.
  engine::Ref<EnemyBehaviour> self(this);
  OnDied.Raise();
  if (!self) return;
  if (GameEventXPStatSO* channel = OnDropXP.Get())
    if (XPStatSO* xp = xpStatSO.Get()) {
      // Set before the raise, so listeners can read where this bat died.
      xp->SetPositionSpawn(transform().position());
      channel->Raise(xp);
    }
  if (self) world().Destroy(&gameObject(), delayToDestroy);
}

void EnemyBehaviour::Attack() {
  StopFlight();
  isAttacking = true;
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Attack");
  CameraController::ShakeSegmentDeath(delayToShake);
}

void EnemyBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (isDead || isAttacking || !other.CompareTag("Player")) return;
  auto* target = other.GetComponent<IDamageable>();
  // The bite needs a component, because a ref to one can be checked again after the waits. A null
  // target also ends here, as casting null gives null.
  auto* component = dynamic_cast<engine::Component*>(target);
  if (!component) return;
  // A gunner already down is not bitten again: its run is already being ended.
  if (auto* gunner = dynamic_cast<PlayerHealth*>(target); gunner && gunner->IsDead()) return;
  StartTask([this, component] { return Bite(engine::Ref<engine::Component>(component)); });
}

engine::Task<void> EnemyBehaviour::Bite(engine::Ref<engine::Component> target) {
  // Taken now: the bite's size does not change while it is under way.
  const float damage = TotalDamage();
  auto* damageable = dynamic_cast<IDamageable*>(target.Get());
  // Asked before the waits, because a fatal bite takes a longer path: it records the fail reason,
  // switches the camera, pauses the run and waits one more second before the attack.
  const bool kills = damageable->DieWithThisDamage(damage);
  // Bitten only once, even when the gunner's collider is touched again during the wait.
  isAttacking = true;
  if (kills) {
    GameManager::SetFailReason("bats");
    if (!GameManager::TempGameOver().Empty()) GameManager::TempGameOver().Raise();
    CameraController::EnableCamera(CameraType::EndGame);
    StopFlight();
    GameManager::SetIsPaused(true);
    co_await engine::Delay(1.0);
  }
  Attack();
  co_await engine::Delay(delayToCallDestroy);
  // The gunner may have gone during the wait, so it is fetched again. TakeDamage expects a loss as
  // a negative number: a bite of 50 is passed as -50.
  if (auto* still = dynamic_cast<IDamageable*>(target.Get())) still->TakeDamage(-damage, false, false);
  // Only a bite that the gunner survives leads on to the bat's own death here.
  if (!kills) Die();
}

}  // namespace game

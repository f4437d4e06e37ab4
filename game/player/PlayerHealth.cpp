/*
 * Health changes from hits, healing, regeneration and revival all pass through ModifyHealth, which
 * clamps the value, refreshes the bar, raises the hit effect and ends in Die at 0. Amounts are
 * signed: negative hurts, positive heals. A hit starts the regeneration countdown and Update runs
 * it, feeding each step back into ModifyHealth. After a death isDead blocks further changes until
 * ResetHealthAsync clears it, so the flag must be cleared before any health is given back.
 */
#include "game/player/PlayerHealth.hpp"

#include <algorithm>

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/WorldText.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "game/toolkit/haptics/Haptics.hpp"
#include "game/toolkit/helpers/HealthHelper.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(PlayerHealth, engine::Behaviour);

// Worked out afresh at each call, so a changed upgrade counts from the next clamp or comparison
// on.
float PlayerHealth::MaxHealth() const { return baseHealth * UpgradesService::GetMultiplier(UpgradeType::HP_Max, 1); }

// With a maximum of 1000, a regenerationMultiplier of 0.01 and 3 upgrades, a step is 30. Without
// upgrades it is 0, which Update takes as no regeneration.
float PlayerHealth::RegenerationStep() const {
  return MaxHealth() * regenerationMultiplier *
         static_cast<float>(UpgradesService::GetCountUpgrade(UpgradeType::HP_Regen));
}

void PlayerHealth::Awake() {
  // The bar stays upright while the gunner turns.
  if (engine::GameObject* bar = healthBarObject.Get()) bar->transform().SetParent(nullptr, true);
  // Built again because the member's initialiser holds a fixed 3, while the interval is a data
  // field. It stays paused until TakeDamage continues it.
  regenerationTime = Brightforge::Timer(regenerationIntervalTime, false);
  regenerationTime.Pause();
  currentHealth = MaxHealth();
}

void PlayerHealth::OnEnable() {
  ListenWhileEnabled(GameManager::OnPlayerRevived(), &PlayerHealth::ResetHealth);
  ListenWhileEnabled(StageManager::OnStageCreated(), &PlayerHealth::StageStart);
  ListenWhileEnabled(StageManager::OnSubstageStarted(), &PlayerHealth::SubstageStart);
  ListenWhileEnabled(StageManager::OnSubstageCompleted(), &PlayerHealth::SubstageEnd);
}

void PlayerHealth::StageStart() {
  currentHealth = MaxHealth();
  RefreshBar();
  // Must come after RefreshBar, which shows the bar again when bats are on.
  ShowBar(false);
}

void PlayerHealth::SubstageEnd() { ShowBar(false); }

void PlayerHealth::ShowBar(bool shown) {
  barShown_ = shown;
  if (engine::GameObject* bar = healthBarObject.Get()) bar->SetActive(shown);
}

// The bar returns only once a health change has set isDamaged. With a maximum of 1000 and a limit
// of 0.5, 499 raises the offer and 500 does not.
void PlayerHealth::SubstageStart() {
  ShowBar(isDamaged);
  if (currentHealth < MaxHealth() * percentRequireOfferRecover) OnReviveOffer().Raise(durationLifeRecoveryOffer);
}

void PlayerHealth::RefreshBar() {
  if (!RemoteVars::HasBats) return;
  ShowBar(true);
  if (updateHealthBar) updateHealthBar(currentHealth, MaxHealth());
}

// The damage is added as it stands, so a hit arrives as a negative number: -200 on 1000 leaves
// 800.
void PlayerHealth::TakeDamage(float damage, bool /*isCritical*/, bool hitKill) {
  ModifyHealth(damage, hitKill, false);
  // A running countdown goes on: a hit never postpones the next step.
  if (regenerationTime.Elapsed() <= 0 || regenerationTime.IsDone()) {
    regenerationTime.Reset();
    // Needed because Awake leaves the timer paused.
    regenerationTime.Continue();
  }
}

void PlayerHealth::ModifyHealth(float amount, bool hitKill, bool isRegen) {
  // Keeps Die from running twice and keeps a heal from bringing a dead gunner back.
  if (isDead) return;
  isDamaged = true;
  // With a maximum of 1000, 950 + 100 ends at 1000 and 100 - 300 ends at 0.
  currentHealth = std::clamp(currentHealth + amount, 0.0f, MaxHealth());
  RefreshBar();
  // The effects get the amount asked for, not the part left after clamping: a heal of 100 at 950
  // still shows 100.
  HitEffect(amount, hitKill, isRegen);
  if (currentHealth <= 0) Die();
}

void PlayerHealth::HitEffect(float amount, bool hitKill, bool isRegen) {
  // A hit-kill shows neither animation nor number, so listeners of OnHitEffect receive false for
  // hitKill.
  if (hitKill || !RemoteVars::HasBats) return;
  OnHitEffect.Raise(amount, hitKill, isRegen);  // the animations answer it
  engine::GameObject* number =
      engine::Instantiate(engine::TemplateRef(amount < 0 ? feedbackDamage : feedbackHeal),
                          gameObject().transform().position(), engine::Quaternion(1, 0, 0, 0), nullptr);
  if (!number) return;
  if (auto* text = number->GetComponent<engine::WorldText>()) text->text = HealthHelper::Format(amount);
  FloatNumber(number);
}

// The number rises for half a second, shrinks for another half and is then destroyed. Both
// callbacks look it up again through the Ref, since it may be gone by then.
void PlayerHealth::FloatNumber(engine::GameObject* number) {
  // Tween callbacks, not a task: the tweens go with the world, whatever is left of them.
  engine::Ref<engine::GameObject> ref(number);
  const engine::Vector3 to =
      number->transform().position() + engine::Vector3(engine::Random::Range(-0.5f, 0.5f), 1.3f, 0);
  engine::DOMove(number->transform(), to, 0.5f).OnComplete([ref] {
    engine::GameObject* n = ref.Get();
    if (!n) return;
    engine::DOScale(n->transform(), 0.0f, 0.5f).OnComplete([ref] {
      if (engine::GameObject* gone = ref.Get()) engine::Destroy(gone);
    });
  });
}

void PlayerHealth::HealRV() { ModifyHealth(MaxHealth() * percentRecoverRV, false, false); }

void PlayerHealth::Die() {
  // Set before the event goes out, so a listener that changes health in response is turned away by
  // ModifyHealth.
  isDead = true;
  GameManager::OnPlayerDeath().Raise();
  GameManager::SetIsPaused(true);
  PlayerTracking::SendEvent(TrackEventType::playerDies, 0, false);
  if (auto* monetization = ProgressService::GetProgress<MonetizationData>()) {
    monetization->stagesPlayed += 1;
    ProgressService::SaveAllProgress();
  }
  Brightforge::Haptics::Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Bullet_Hit);
}

void PlayerHealth::ResetHealth() {
  StartTask([this] { return ResetHealthAsync(); });
}

// The wait is 0 without a Settings instance. With bats, a maximum of 1000 and the default 0.8, a
// gunner at 0 comes back with 800.
engine::Task<void> PlayerHealth::ResetHealthAsync() {
  Settings* settings = Settings::Instance();
  co_await engine::Delay(settings ? settings->SnakeReturnTime() : 0);
  isDead = false;
  // Revives in stages without bats give the whole maximum back.
  const bool anyBat = world().FindObjectOfType<EnemyBehaviour>() != nullptr;
  ModifyHealth(MaxHealth() * (anyBat ? percentRecoverOnRevive : 1.0f), false, false);
}

void PlayerHealth::Update() {
  // Debug keys of the hardware keyboard: D hurts, H heals.
  if (engine::Input::GetKeyDown(engine::KeyCode::D))
    TakeDamage(-static_cast<float>(engine::Random::Range(5, 10)), false, false);
  if (engine::Input::GetKeyDown(engine::KeyCode::H))
    ModifyHealth(static_cast<float>(engine::Random::Range(10, 50)), false, false);
  // Returning before Tick freezes the countdown while the run is paused, over or evolving; it goes
  // on from where it stood.
  if (GameManager::IsPaused() || GameManager::IsGameOver() || GameManager::IsEvolving()) return;
  if (!regenerationTime.Tick(engine::Time::deltaTime())) return;
  const float step = RegenerationStep();
  // The finished countdown is not reset here, so regeneration rests until the next hit finds it
  // done and restarts it.
  if (!RemoteVars::HasBats || currentHealth >= MaxHealth() || step <= 0) return;
  ModifyHealth(step, false, true);
  // Starts the next interval, so steps repeat until health is full.
  regenerationTime.Reset();
}

}  // namespace game

/*
 * Turns game events into animator parameters, particle effects, sounds and the aim line's
 * visibility. OnEnable connects the handlers; hits and heals are answered at once, while death,
 * revive, victory and a chosen perk start tasks that can wait between steps. Shoot and Idle set
 * isShooting together with the animator's flag, and enableAimline is the master switch that
 * ShowAimLine obeys.
 */
#include "game/player/PlayerAnimations.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "game/toolkit/haptics/Haptics.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(PlayerAnimations, engine::Behaviour);

namespace {
constexpr float kSoundVolume = 0.3f;
// The revive's cross-fade, as a share of the state it leaves.
constexpr float kReviveFade = 0.1f;

// Does nothing when there is no SoundManager, so the callers need no check.
void PlaySound(AudioType type) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(type, kSoundVolume);
}
}  // namespace

engine::Animator* PlayerAnimations::Anim() {
  // The search runs only while the reference is empty; its result is kept for later calls.
  if (!anim) anim.Reset(gameObject().GetComponentInChildren<engine::Animator>(true));
  return anim.Get();
}

void PlayerAnimations::OnEnable() {
  ListenWhileEnabled(GameManager::OnPlayerDeath(), &PlayerAnimations::Death);
  ListenWhileEnabled(GameManager::OnPlayerRevived(), &PlayerAnimations::Revive);
  ListenWhileEnabled(GameManager::OnLevelUp(), &PlayerAnimations::Idle);
  ListenWhileEnabled(PerksService::OnPerkChosen, &PlayerAnimations::OnPerkChosen);
  ListenWhileEnabled(StageManager::OnStageCompleted(), &PlayerAnimations::Victory);
  // Looked up again at each enabling, since OnDisable clears it. If no health is found at this
  // moment, the hit effects stay unconnected until the next enabling.
  health_.Reset(gameObject().GetComponentInParent<PlayerHealth>(true));
  if (PlayerHealth* health = health_.Get()) ListenWhileEnabled(health->OnHitEffect, &PlayerAnimations::OnHitEffect);
}

void PlayerAnimations::OnDisable() { health_.Reset(nullptr); }

void PlayerAnimations::Start() {
  Anim();
  transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
  // The switch is set before ShowAimLine reads it, so a false value hides the line and a true one
  // shows it.
  enableAimline = RemoteVars::aimline;
  ShowAimLine(enableAimline);
  Idle();
}

void PlayerAnimations::Update() {
  // Idle clears isShooting, so this acts once per pause and not in each paused frame, unless Shoot
  // is called again.
  if (GameManager::IsPaused() && isShooting) Idle();
}

void PlayerAnimations::SetEnableAimLine(bool value) {
  enableAimline = value;
  if (engine::GameObject* line = aimLine.Get()) line->SetActive(value);
}

void PlayerAnimations::ShowAimLine(bool show) {
  // Only showing depends on the switch; hiding goes through even when it is off.
  if (show && !enableAimline) return;
  if (engine::GameObject* line = aimLine.Get()) line->SetActive(show);
}

void PlayerAnimations::Shoot(const Brightforge::ModValue& atkRateMod) {
  isShooting = true;
  if (engine::Animator* a = Anim()) {
    a->SetBool(SHOOTING, true);
    // The speed grows in proportion to the modifier's total: a total equal to SHOOT_SPEED_RATE
    // gives 1, and twice that gives 2.
    a->SetFloat(SHOOT_SPEED, atkRateMod.TotalValue() / SHOOT_SPEED_RATE);
  }
}

void PlayerAnimations::Idle() {
  isShooting = false;
  if (engine::Animator* a = Anim()) a->SetBool(SHOOTING, false);
}

void PlayerAnimations::Damage() {
  if (engine::Animator* a = Anim()) a->SetTrigger(DAMAGE);
  Brightforge::Haptics::Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Segment_Death);
}

void PlayerAnimations::Burst(const engine::TemplateRef& effect) {
  if (effect.empty()) return;
  engine::GameObject* fx = world().Service<engine::TemplateRegistry>().Instantiate(effect, transform().position(),
                                                                                   engine::Quaternion(1, 0, 0, 0));
  if (!fx) return;
  const auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>(true);
  // The effect lives as long as its particle system's duration; without such a system the delay is
  // 0.
  world().Destroy(fx, particles ? particles->main.duration : 0.0f);
}

void PlayerAnimations::Heal() { Burst(vfxHeal); }

void PlayerAnimations::Regen() { Burst(vfxHealRegen); }

void PlayerAnimations::OnHitEffect(float amount, bool hitKill, bool isRegen) {
  // A killing hit gets no effect here; the fall comes from the death event.
  if (hitKill) return;
  // The sign tells the cases apart: -5 is damage, 5 is regeneration or a heal, and 0 counts with
  // the positive amounts.
  if (amount < 0)
    Damage();
  else if (isRegen)
    Regen();
  else
    Heal();
}

void PlayerAnimations::Death() {
  StartTask([this] { return DeathAsync(); });
}

engine::Task<void> PlayerAnimations::DeathAsync() {
  // Comes before the wait, so the line disappears while the gunner is still standing.
  ShowAimLine(false);
  // Bats leave the gunner standing for no one: it falls at once.
  if (GameManager::FailReason() != "bats") co_await engine::Delay(delayToCallEndAnim);
  if (engine::Animator* a = Anim()) a->SetTrigger(DEATH);
  PlaySound(AudioType::sfxPlayerDeath);
}

void PlayerAnimations::Revive() {
  StartTask([this] { return ReviveAsync(); });
}

engine::Task<void> PlayerAnimations::ReviveAsync() {
  Settings* settings = Settings::Instance();
  // The revive waits for the snake's return time, or not at all when there are no settings.
  co_await engine::Delay(settings ? settings->SnakeReturnTime() : 0);
  // The fade scales with the state being left: a state of 2 seconds gives 0.1 * 2 = 0.2 seconds.
  if (engine::Animator* a = Anim()) a->CrossFade(IDLE, kReviveFade * a->GetCurrentAnimatorStateInfo().length);
  ShowAimLine(true);
  PlaySound(AudioType::sfxPlayerRevive);
}

void PlayerAnimations::Victory() {
  StartTask([this] { return VictoryAsync(); });
}

engine::Task<void> PlayerAnimations::VictoryAsync() {
  ShowAimLine(false);
  if (engine::GameObject* altar = vfxAltar.Get()) altar->SetActive(true);
  // Ends the shooting state before the wait, so the gunner does not go on shooting through the
  // delay and the turn.
  Idle();
  co_await engine::Delay(delayToCallEndAnim);
  // Start sets the gunner to no rotation, so 180 degrees about y turns it to face the other way.
  // The task waits for the turn to finish before it triggers the victory animation.
  engine::Tween turn = engine::DORotate(transform(), engine::Vector3(0, 180, 0), speedRotatePlayer);
  engine::TweenAwaiter turned = turn.WaitForCompletion();
  co_await std::move(turned);
  if (engine::Animator* a = Anim()) a->SetTrigger(VICTORY);
}

void PlayerAnimations::OnPerkChosen(Perk* /*perk*/) {
  StartTask([this] { return PerkBurstAsync(); });
}

engine::Task<void> PlayerAnimations::PerkBurstAsync() {
  // Burst reads the position after this wait, so the effect appears where the gunner is by then.
  co_await engine::Delay(delayVfxUpgraded);
  Burst(vfxUpgraded);
}

}  // namespace game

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

void PlaySound(AudioType type) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(type, kSoundVolume);
}
}  // namespace

engine::Animator* PlayerAnimations::Anim() {
  if (!anim) anim.Reset(gameObject().GetComponentInChildren<engine::Animator>(true));
  return anim.Get();
}

void PlayerAnimations::OnEnable() {
  GameManager::OnPlayerDeath.AddListener(this, &PlayerAnimations::Death);
  GameManager::OnPlayerRevived.AddListener(this, &PlayerAnimations::Revive);
  GameManager::OnLevelUp.AddListener(this, &PlayerAnimations::Idle);
  PerksService::OnPerkChosen.AddListener(this, &PlayerAnimations::OnPerkChosen);
  StageManager::OnStageCompleted.AddListener(this, &PlayerAnimations::Victory);
  health_.Reset(gameObject().GetComponentInParent<PlayerHealth>(true));
  if (PlayerHealth* health = health_.Get()) health->OnHitEffect.AddListener(this, &PlayerAnimations::OnHitEffect);
}

void PlayerAnimations::OnDisable() {
  GameManager::OnPlayerDeath.RemoveListener(this, &PlayerAnimations::Death);
  GameManager::OnPlayerRevived.RemoveListener(this, &PlayerAnimations::Revive);
  GameManager::OnLevelUp.RemoveListener(this, &PlayerAnimations::Idle);
  PerksService::OnPerkChosen.RemoveListener(this, &PlayerAnimations::OnPerkChosen);
  StageManager::OnStageCompleted.RemoveListener(this, &PlayerAnimations::Victory);
  if (PlayerHealth* health = health_.Get()) health->OnHitEffect.RemoveListener(this, &PlayerAnimations::OnHitEffect);
  health_.Reset(nullptr);
}

void PlayerAnimations::Start() {
  Anim();
  transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
  enableAimline = RemoteVars::aimline;
  ShowAimLine(enableAimline);
  Idle();
}

void PlayerAnimations::Update() {
  if (GameManager::IsPaused() && isShooting) Idle();
}

void PlayerAnimations::SetEnableAimLine(bool value) {
  enableAimline = value;
  if (engine::GameObject* line = aimLine.Get()) line->SetActive(value);
}

void PlayerAnimations::ShowAimLine(bool show) {
  if (show && !enableAimline) return;
  if (engine::GameObject* line = aimLine.Get()) line->SetActive(show);
}

void PlayerAnimations::Shoot(const Brightforge::ModValue& atkRateMod) {
  isShooting = true;
  if (engine::Animator* a = Anim()) {
    a->SetBool(SHOOTING, true);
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
  engine::GameObject* fx = world().Service<engine::TemplateRegistry>().Instantiate(
      effect, transform().position(), engine::Quaternion(1, 0, 0, 0));
  if (!fx) return;
  const auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>(true);
  world().Destroy(fx, particles ? particles->main.duration : 0.0f);
}

void PlayerAnimations::Heal() { Burst(vfxHeal); }

void PlayerAnimations::Regen() { Burst(vfxHealRegen); }

void PlayerAnimations::OnHitEffect(float amount, bool hitKill, bool isRegen) {
  if (hitKill) return;
  if (amount < 0)
    Damage();
  else if (isRegen)
    Regen();
  else
    Heal();
}

void PlayerAnimations::Death() { DeathAsync().Forget(); }

engine::Task<void> PlayerAnimations::DeathAsync() {
  engine::Ref<PlayerAnimations> self(this);
  ShowAimLine(false);
  // Bats leave the gunner standing for no one: it falls at once.
  if (GameManager::FailReason != "bats") {
    co_await engine::Delay(delayToCallEndAnim);
    if (!self) co_return;
  }
  PlayerAnimations* me = self.Get();
  if (engine::Animator* a = me->Anim()) a->SetTrigger(DEATH);
  PlaySound(AudioType::sfxPlayerDeath);
}

void PlayerAnimations::Revive() { ReviveAsync().Forget(); }

engine::Task<void> PlayerAnimations::ReviveAsync() {
  engine::Ref<PlayerAnimations> self(this);
  Settings* settings = Settings::Instance();
  co_await engine::Delay(settings ? settings->SnakeReturnTime() : 0);
  PlayerAnimations* me = self.Get();
  if (!me) co_return;
  if (engine::Animator* a = me->Anim()) a->CrossFade(IDLE, kReviveFade * a->GetCurrentAnimatorStateInfo().length);
  me->ShowAimLine(true);
  PlaySound(AudioType::sfxPlayerRevive);
}

void PlayerAnimations::Victory() { VictoryAsync().Forget(); }

engine::Task<void> PlayerAnimations::VictoryAsync() {
  engine::Ref<PlayerAnimations> self(this);
  ShowAimLine(false);
  if (engine::GameObject* altar = vfxAltar.Get()) altar->SetActive(true);
  Idle();
  co_await engine::Delay(delayToCallEndAnim);
  if (!self) co_return;
  engine::Tween turn = engine::DORotate(self->transform(), engine::Vector3(0, 180, 0), self->speedRotatePlayer);
  engine::TweenAwaiter turned = turn.WaitForCompletion();
  co_await std::move(turned);
  PlayerAnimations* me = self.Get();
  if (!me) co_return;
  if (engine::Animator* a = me->Anim()) a->SetTrigger(VICTORY);
}

void PlayerAnimations::OnPerkChosen(Perk* /*perk*/) { PerkBurstAsync().Forget(); }

engine::Task<void> PlayerAnimations::PerkBurstAsync() {
  engine::Ref<PlayerAnimations> self(this);
  co_await engine::Delay(delayVfxUpgraded);
  if (PlayerAnimations* me = self.Get()) me->Burst(me->vfxUpgraded);
}

}  // namespace game

/*
 * Drives one run from stage creation to its end: pausing, revival, experience, level-ups and the
 * perk offers that follow. Flags and events live in RunState, while counters and experience belong
 * to the manager instance. Experience enters through AddXP, which fills the bar, pauses the run
 * and starts LevelUp; after its effects the upgrade panel is asked to open. SelectUpgrade then
 * spends the experience banked meanwhile, and EndSelectionPerk lets the run go on. Steps that
 * wait, such as effects and revival, run as tasks.
 */
#include "game/stage/GameManager.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/Cheats.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/SceneNames.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/analytics/VrokAnaliticsSource.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/player/perks/PerksConfig.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

namespace {

// The stage benchmark's stage level.
constexpr int kBenchmarkStageLevel = 58;

// The first particle system found on the object or its children sets the duration; a null object
// or one without particles gives 0.
float ParticleDuration(engine::GameObject* g) {
  if (!g) return 0;
  auto* ps = g->GetComponentInChildren<engine::ParticleSystem>(true);
  return ps ? ps->main.duration : 0;
}

}  // namespace

void GameManager::SetIsPaused(bool value) {
  RunState& run = RunState::Current();
  // Stored before the event, so a listener that asks IsPaused sees the new value. The event is
  // raised even when the value has not changed.
  run.isPaused_ = value;
  run.onPauseChange.Raise(value);
}

void GameManager::SetIsStarted(bool value) { RunState::Current().isStarted_ = value; }

std::string GameManager::FailReason() {
  // Readers look the run up with Find and answer with a default when there is none; setters go
  // through Current.
  const RunState* run = RunState::Find();
  return run ? run->failReason() : std::string();
}

void GameManager::SetFailReason(std::string reason) { RunState::Current().failReason_ = std::move(reason); }

void GameManager::SetIsGameOver(bool value) {
  RunState& run = RunState::Current();
  run.isGameOver_ = value;
  if (value) run.onGameOver.Raise();
}

MenuTab GameManager::TabToRedirect() {
  const RunState* run = RunState::Find();
  return run ? run->tabToRedirect() : MenuTab::None;
}

void GameManager::ResetRedirected() { RunState::Current().isRedirected_ = false; }

bool GameManager::IsEvolving() {
  GameManager* gm = Instance();
  return gm && gm->isEvolving;
}

void GameManager::ReloadRedirected(MenuTab newMenuTab) {
  RunState& run = RunState::Current();
  // The redirect is written to the run state, which outlives the scene, before the menu load is
  // requested.
  run.isRedirected_ = true;
  run.tabToRedirect_ = newMenuTab;
  SceneLoader::Load(SceneNames::kMenu, 0, true);
}

void GameManager::Awake() {
  Singleton<GameManager>::Awake();
  // A duplicate manager stops here, leaving the run's flags and the coins source to the registered
  // instance.
  if (Instance() != this) return;
  RunState& run = RunState::Current();
  // Written directly, so no OnPauseChange is raised while the scene is waking.
  run.isPaused_ = false;
  run.isStarted_ = false;
  // An empty list keeps the field's own values, so levelsInGame is not replaced by nothing.
  if (std::vector<int> levels = PerksService::LevelsInGame(); !levels.empty()) levelsInGame = std::move(levels);
  if (const PerksConfig* perks = PerksConfig::Instance()) getAllPerksInterval = perks->GetAllInterval();
  // The coins upgrade is this run's difficulty row.
  UpgradesService::coinsMultiplierSource = [self = engine::Ref<GameManager>(this)] {
    // The source can be asked after this manager has gone; the reference is then empty and the
    // multiplier is a neutral 1.
    const GameManager* gm = self.Get();
    return gm ? gm->GetLevelMultipliers().coinsMultiplier : 1.0f;
  };
  providesCoinsMultiplier_ = true;
  Listen(PerksService::OnPerkChosen, &GameManager::PerkChosen);
}

void GameManager::OnDestroy() {
  // Only the manager that installed the source withdraws it, so destroying a duplicate does not
  // cut off the live one.
  if (providesCoinsMultiplier_) UpgradesService::coinsMultiplierSource = nullptr;
}

void GameManager::PerkChosen(Perk* perk) {
  if (perk) OnPerkChosen(perk->ToString());
}

void GameManager::Start() {
  if (StageManager* stages = StageManager::Instance()) {
    // The benchmark flag is used up here: it selects the benchmark level for one Start and is then
    // cleared.
    stages->CreateStage(Cheats::BenchmarckLoaded ? kBenchmarkStageLevel : StagesProgression::CurrentStageLevel());
    Cheats::BenchmarckLoaded = false;
  }
  // The first stage's gems, granted while the player has none; saved with the next save.
  if (StagesProgression::CurrentStageLevel() <= 0) {
    CurrenciesData* currencies = ProgressService::GetProgress<CurrenciesData>();
    const Settings* settings = Settings::Instance();
    if (currencies && settings && currencies->gems <= 0) currencies->gems += settings->GemsInitialAmount();
  }
}

void GameManager::Update() {
  StageManager* stages = StageManager::Instance();
  // Counts whenever a stage exists, without looking at the pause flag, unlike the perk timer
  // below.
  if (stages && stages->stage()) timeInLevel_ += engine::Time::deltaTime();
  if (!IsPaused() && !IsGameOver()) GetAllPerksTimer().Tick(engine::Time::deltaTime());
}

bool GameManager::CanRevive() const {
  const Settings* settings = Settings::Instance();
  // With a limit of 1 the first revival passes (0 < 1) and the second does not (1 < 1). The
  // settings' limit takes precedence over the field.
  return currentRevivalRV < (settings ? settings->ReviveMaxPerLevel() : reviveMaxPerLevel);
}

int GameManager::Attempt() {
  StageData* stage = ProgressService::GetProgress<StageData>();
  return stage ? stage->attempNum : 0;
}

void GameManager::SetAttempt(int value) {
  StageData* stage = ProgressService::GetProgress<StageData>();
  if (!stage) return;
  stage->attempNum = value;
  // Each change of the attempt count saves all progress at once, not just the stage data.
  ProgressService::SaveAllProgress();
}

void GameManager::PauseGame() {
  // The first pause remembers what it found, so that its resume does not wake a run that a death,
  // an advert or a level-up holds.
  if (!pauseHeld_) {
    pauseHeld_ = true;
    pausedBeforePause_ = IsPaused();
  }
  SetIsPaused(true);
  OnPauseGame().Raise();
}

void GameManager::ReturnGame() {
  // If a death had already paused the run, PauseGame recorded true and the run stays paused here.
  // Without a preceding PauseGame the run is simply resumed.
  const bool stayPaused = pauseHeld_ && pausedBeforePause_;
  pauseHeld_ = false;
  SetIsPaused(stayPaused);
  OnReturnGame().Raise();
}

void GameManager::RevivePlayer() {
  StartTask([this] { return RevivePlayerAsync(); });
}

engine::Task<void> GameManager::RevivePlayerAsync() {
  // Listeners run before the revival is counted, so CanRevive still gives them the old answer.
  OnPlayerRevived().Raise();
  currentRevivalRV += 1;
  StageManager* stages = StageManager::Instance();
  // The run stays paused until the snake has finished its return; without a snake it resumes
  // straight away.
  if (SnakeController* snake = stages ? stages->Snake() : nullptr) co_await snake->ReturnRevive();
  SetIsPaused(false);
}

void GameManager::GameOver() {
  SetIsPaused(true);
  SetIsStarted(false);
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopMusic();
    sound->PlaySFX(AudioType::sfxLevelFailed, SoundManager::kVolume);
  }
  PlayerHealth::OnDied().Raise();
  CustomEventsAdapt::LevelFail();
  VrokAnaliticsSource::MissionFailed();
}

// Clears the fail reason and two counters only; experience, in-run level and chosen perks are
// kept.
void GameManager::ResetValues() {
  SetFailReason({});
  currentRevivalRV = 0;
  segmentsKilledCount = 0;
}

void GameManager::EffectSegmentJoin(engine::Transform* pos) {
  if (!pos || !vfxSegmentJoin) return;
  engine::GameObject* g = engine::Instantiate(vfxSegmentJoin, pos->position(), pos->rotation());
  // The effect is removed after its particle duration; without a particle system that delay is 0.
  if (g) world().Destroy(g, ParticleDuration(g));
}

void GameManager::EffectSegmentFurious(float time) {
  StartTask([this, time] { return FuriousAsync(time); });
}

engine::Task<void> GameManager::FuriousAsync(float time) {
  engine::Ref<engine::GameObject> effect = vfxSegmentFurious;
  if (engine::GameObject* g = effect.Get()) g->SetActive(true);
  // Counts the effects in progress: two overlapping ones take it to 2, the first to end leaves 1
  // and the object stays on, the second reaches 0.
  furiousRunning_ += 1;
  // Cuts the wait to whole milliseconds: 1.2345 s becomes 1234 ms, then 1.234 s.
  const int milliseconds = static_cast<int>(time * 1000);
  co_await engine::Delay(milliseconds / 1000.0);
  // Overlapping fury effects: the object goes off only when the last one ends.
  furiousRunning_ -= 1;
  if (furiousRunning_ <= 0) {
    furiousRunning_ = 0;
    if (engine::GameObject* g = effect.Get()) g->SetActive(false);
  }
}

void GameManager::NextLevel() {
  // A run that is already lost cannot be completed as well.
  if (IsGameOver()) return;
  // Also saves all progress, through SetAttempt.
  SetAttempt(0);
  segmentsKilledCount = 0;
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopMusic();
    sound->PlaySFX(AudioType::sfxLevelComplete, SoundManager::kVolume);
  }
}

LevelMultipliers* GameManager::GetLevelMultipliersTable() const {
  auto find = [this](const std::string& id) -> LevelMultipliers* {
    // The first row with the id decides. If its config is empty the result is null, and the caller
    // falls back to "standard".
    for (const auto& row : levelMultipliers)
      if (row.id == id) return row.config.Get();
    return nullptr;
  };
  if (LevelMultipliers* table = find(RemoteVars::balanceType)) return table;
  // Remembers the last identifier warned about, since this lookup runs on every difficulty query
  // and would otherwise repeat the warning each time.
  static std::string warned;
  if (RemoteVars::balanceType != "standard" && warned != RemoteVars::balanceType) {
    warned = RemoteVars::balanceType;
    engine::Log::Warning("GameManager: no difficulty table for balance_type \"", RemoteVars::balanceType,
                         "\"; using \"standard\"");
  }
  return find("standard");
}

LevelMulti GameManager::GetLevelMultipliers() const {
  LevelMultipliers* table = GetLevelMultipliersTable();
  // Without even a "standard" table the default row applies, so callers always get usable
  // multipliers.
  return table ? table->GetLevelMulti(StagesProgression::CurrentStageLevel()) : LevelMulti::Default();
}

int GameManager::LevelUpXpRequired(int level) const {
  const float base = static_cast<float>(Brightforge::Helpers::Helpers::GetClampedElement(levelsInGame, level));
  const float factor = GetLevelMultipliers().xpRequiredIncrement;
  // The fraction is dropped: a base of 25 with a factor of 1.5 gives 37.
  return static_cast<int>(factor * base);
}

void GameManager::AddXP(float xp) {
  // During a level-up experience is banked in tempXp and the bar stays still; SelectUpgrade pays
  // it out.
  if (isEvolving) {
    tempXp += xp;
    return;
  }
  // A requirement of 0 would fill the bar with every orb, however small.
  const float required = static_cast<float>(std::max(1, LevelUpXpRequired(currentLevelInGame)));
  currentXp += xp;
  OnXPCollected().Raise();
  if (currentXp < required) return;
  // With 100 required, 90 held and 30 gained, the bar stops at 100 and the surplus is 20.
  const float surplus = currentXp - required;
  currentXp = required;
  isEvolving = true;
  // Written straight to the run state, so OnPauseChange is not raised here; the resume in
  // EndSelectionPerk does raise it.
  RunState::Current().isPaused_ = true;
  // The bar animation may call back much later, when this manager no longer exists.
  engine::Ref<GameManager> self(this);
  auto continuation = [self, surplus] {
    GameManager* gm = self.Get();
    if (!gm) return;
    gm->LevelUp();
    gm->currentXp = 0;
    // isEvolving is still true at this point, so the surplus goes into tempXp and cannot start
    // another level-up. Clearing the flag before this call would send it to currentXp instead.
    gm->AddXP(surplus);
    gm->isEvolving = false;
  };
  if (xpBarFilled())
    xpBarFilled()(continuation);
  else
    continuation();
}

void GameManager::LevelUp() {
  StartTask([this] { return LevelUpAsync(); });
}

engine::Task<void> GameManager::LevelUpAsync() {
  // Raised before the tracking event, which reports the level just reached.
  currentLevelInGame += 1;
  PlayerTracking::SendEvent(TrackEventType::upgrade, currentLevelInGame);
  isEvolving = true;
  RunState::Current().isPaused_ = true;
  co_await EffectsLevelUp();
  levelUpCount += 1;
  CustomEventsAdapt::ActionLevelUp();
  // The run may have ended while the effects played; the panel is then not requested.
  if (!IsGameOver()) OnOpenUpgradePanel().Raise();
}

engine::Task<void> GameManager::EffectsLevelUp() {
  // The effect is spawned first because its length decides how long the level-up waits below.
  const float duration = VFXLevelUp();
  OnLevelUp().Raise();
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlaySFX(AudioType::sfxPlayerLevelUp, SoundManager::kVolume);
  const int milliseconds = static_cast<int>(duration * 1000);
  co_await engine::Delay(milliseconds / 1000.0);
}

float GameManager::VFXLevelUp() {
  // The fixed duration serves only when no template is set. A template without a particle system
  // gives 0, so there is no wait.
  if (!vfxLevelUp) return levelUpEffectDuration;
  engine::GameObject* at = player.Get();
  // Without a player the effect appears at the origin.
  engine::GameObject* g = engine::Instantiate(vfxLevelUp, at ? at->transform().position() : engine::Vector3(0),
                                              engine::Quaternion(1, 0, 0, 0));
  const float duration = ParticleDuration(g);
  if (g) world().Destroy(g, duration);
  return duration;
}

bool GameManager::SelectUpgrade(const std::string& perk) {
  CustomEventsAdapt::ActionPerkChosen(perk);
  // currentLevelInGame was already raised by the level-up, so this is the requirement of the new
  // level. The floor of 1 keeps a zero requirement from granting levels without experience.
  const float required = static_cast<float>(std::max(1, LevelUpXpRequired(currentLevelInGame)));
  // With 100 required and 130 banked, the bar gets 100, 30 stays banked and another offer follows.
  // With 20 banked, the bar shows 20 and the bank is emptied.
  if (tempXp > required) {
    currentXp = required;
    tempXp -= required;
  } else {
    currentXp = tempXp;
    tempXp = 0;
  }
  // A bank equal to the requirement took the else branch above but still counts as a full bar
  // here.
  if (currentXp < required) return false;
  // This further level skips LevelUp, so it plays no effects and does not add to levelUpCount.
  currentLevelInGame += 1;
  StartTask([this] { return RedrawOfferLater(); });
  // True tells the caller that another offer is coming, one second later.
  return true;
}

engine::Task<void> GameManager::RedrawOfferLater() {
  co_await engine::Delay(1.0);
  OnPerkOfferRedraw().Raise();
}

void GameManager::EndSelectionPerk() {
  // Listeners run while the run is still paused and evolving, so experience they add is banked.
  OnUpgradePurchased().Raise();
  SetIsPaused(false);
  isEvolving = false;
}

Brightforge::Timer& GameManager::GetAllPerksTimer() {
  // Created on first use. The interval is read only then, so Awake's value from the perks table
  // has to be in place before the first Update, and later changes to the field do not reach the
  // timer.
  if (!_getAllPerksTimer) _getAllPerksTimer = std::make_unique<Brightforge::Timer>(getAllPerksInterval, false);
  return *_getAllPerksTimer;
}

}  // namespace game

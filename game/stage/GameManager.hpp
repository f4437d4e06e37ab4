#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Transform.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/core/RunState.hpp"
#include "game/stage/LevelMultipliers.hpp"
#include "game/toolkit/singletons/Singleton.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace game {

class Perk;

// The hub of one run: the run's flags (kept in the world's RunState, read by every actor each
// frame), its turning-point events, the per-stage counters, the difficulty row and the in-run
// experience and level-ups.
class GameManager : public Singleton<GameManager> {
 public:
  // ---- run flags and values (the world's run: they outlive the scene) -------------------------
  static bool IsPaused() { return Flag(&RunState::isPaused); }
  // Stores the flag, mirrors it to the async pause flag, then tells OnPauseChange.
  static void SetIsPaused(bool value);
  static bool IsStarted() { return Flag(&RunState::isStarted); }
  static void SetIsStarted(bool value);
  // Why the run was lost ("snake", "bats"); empty while it goes on.
  static std::string FailReason();
  static void SetFailReason(std::string reason);
  static bool IsGameOver() { return Flag(&RunState::isGameOver); }
  // Raises OnGameOver only when set to true.
  static void SetIsGameOver(bool value);
  static bool IsEvolving();
  static MenuTab TabToRedirect();
  static bool IsRedirected() { return Flag(&RunState::isRedirected); }
  static void ReloadRedirected(MenuTab newMenuTab);
  static void ResetRedirected();

  // ---- events ------------------------------------------------------------------------------
  static engine::Event<bool>& OnPauseChange() { return RunState::Current().onPauseChange; }
  static engine::Event<bool>& SnakeBlocked() { return RunState::Current().snakeBlocked; }
  static engine::Event<>& OnPlayerDeath() { return RunState::Current().onPlayerDeath; }
  static engine::Event<>& OnPlayerRevived() { return RunState::Current().onPlayerRevived; }
  static engine::Event<>& OnLevelUp() { return RunState::Current().onLevelUp; }
  static engine::Event<>& OnUpgradePurchased() { return RunState::Current().onUpgradePurchased; }
  static engine::Event<>& OnXPCollected() { return RunState::Current().onXPCollected; }
  static engine::Event<>& OnPauseGame() { return RunState::Current().onPauseGame; }
  static engine::Event<>& OnReturnGame() { return RunState::Current().onReturnGame; }
  static engine::Event<>& OnGameOver() { return RunState::Current().onGameOver; }
  static engine::Event<>& TempGameOver() { return RunState::Current().tempGameOver; }
  // The perk panel is asked to open (UIGameplay.OpenUpgradePanel until the screens own it).
  static engine::Event<>& OnOpenUpgradePanel() { return RunState::Current().onOpenUpgradePanel; }
  // A further level came from banked experience: the panel draws a fresh offer
  // (UIPerkSelection.GenerateSkills(false) until the perk screens own it).
  static engine::Event<>& OnPerkOfferRedraw() { return RunState::Current().onPerkOfferRedraw; }
  // The in-run screen's bar animation (UIGameplay.OnXPBarFilled): it calls the continuation
  // when the bar is full. Without one the continuation runs at once.
  static std::function<void(std::function<void()>)>& xpBarFilled() { return RunState::Current().xpBarFilled; }

  // ---- editor fields -------------------------------------------------------------------------
  std::vector<LevelMultiplierConfig> levelMultipliers;
  engine::TemplateRef vfxLevelUp;
  engine::TemplateRef vfxSegmentJoin;
  engine::Ref<engine::GameObject> vfxSegmentFurious;
  engine::Ref<engine::GameObject> player;
  // Base experience to leave each in-run level: PerksService::LevelsInGame when the perks table has one.
  std::vector<int> levelsInGame = {100};
  // PerksConfig.getAllInterval when there is a perks table.
  float getAllPerksInterval = 60;
  // How long the level-up waits when there is no effect template, in seconds.
  float levelUpEffectDuration = 1;
  int reviveMaxPerLevel = 1;
  // The perks the booster benchmark chooses, in order.
  std::vector<engine::AssetRef<Perk>> PerksBenchmark;

  // ---- run values ----------------------------------------------------------------------------
  int segmentsKilledCount = 0;
  int CurrentRevivalRV() const { return currentRevivalRV; }
  int LevelUpCount() const { return levelUpCount; }
  int SegmentsKilledCount() const { return segmentsKilledCount; }
  int CurrentLevelInGame() const { return currentLevelInGame; }
  float CurrentXP() const { return currentXp; }
  float TempXP() const { return tempXp; }
  int Reached_Score() const { return reachedScore_; }
  void SetReached_Score(int value) { reachedScore_ = value; }
  int Target_Score() const { return 0; }
  float TimeInLevel() const { return timeInLevel_; }
  const std::vector<std::string>& PerksSelected() const { return perksSelected; }
  bool CanRevive() const;
  static int Attempt();
  static void SetAttempt(int value);

  // A pause and its resume; the resume gives back the paused flag the first pause found.
  void PauseGame();
  void ReturnGame();
  void RevivePlayer();
  void GameOver();
  void SegmentDied() { segmentsKilledCount += 1; }
  void StopSnake(bool move) { SnakeBlocked().Raise(move); }
  void ResetValues();
  void EffectSegmentJoin(engine::Transform* pos);
  void EffectSegmentFurious(float time);
  void NextLevel();
  void OnPerkChosen(const std::string& perk) { perksSelected.push_back(perk); }

  // ---- difficulty ----------------------------------------------------------------------------
  // The table of the remote balance identifier; "standard" (with a warning) when none matches.
  LevelMultipliers* GetLevelMultipliersTable() const;
  LevelMulti GetLevelMultipliers() const;

  // ---- experience and level-ups ------------------------------------------------------------
  int LevelUpXpRequired(int level) const;
  int MaxLevel() const { return static_cast<int>(levelsInGame.size()) - 1; }
  void AddXP(float xp);
  void LevelUp();
  engine::Task<void> EffectsLevelUp();
  float VFXLevelUp();
  bool SelectUpgrade(const std::string& perk);
  void EndSelectionPerk();
  Brightforge::Timer& GetAllPerksTimer();

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  void PerkChosen(Perk* perk);
  engine::Task<void> LevelUpAsync();
  engine::Task<void> RevivePlayerAsync();
  engine::Task<void> FuriousAsync(float time);
  engine::Task<void> RedrawOfferLater();

  // A flag of the current world's run; false without a world.
  static bool Flag(bool (RunState::*read)() const) {
    const RunState* run = RunState::Find();
    return run && (run->*read)();
  }

  int currentRevivalRV = 0;
  int reachedScore_ = 0;
  float timeInLevel_ = 0;
  std::vector<std::string> perksSelected;
  int currentLevelInGame = 0;
  float currentXp = 0;
  float tempXp = 0;
  bool isEvolving = false;
  int levelUpCount = 0;
  std::unique_ptr<Brightforge::Timer> _getAllPerksTimer;
  int furiousRunning_ = 0;
  // Set when this manager answers the coins multiplier; it withdraws the answer when it goes.
  bool providesCoinsMultiplier_ = false;
  bool pauseHeld_ = false;
  bool pausedBeforePause_ = false;
};

}  // namespace game

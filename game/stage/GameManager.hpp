#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Transform.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/stage/LevelMultipliers.hpp"
#include "game/toolkit/singletons/Singleton.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace game {

class Perk;

// The main menu's tabs.
enum class MenuTab { None = 0, Home = 1, CharacterUpgrades = 2, Guns = 3, Store = 4 };

// The hub of one run: the run's flags (static, read by every actor each frame), its turning-point
// events, the per-stage counters, the difficulty row and the in-run experience and level-ups.
class GameManager : public Singleton<GameManager> {
 public:
  // ---- run flags and values (static: they outlive the scene) ---------------------------------
  static inline bool isPaused = false;
  static inline bool IsStarted = false;
  static inline std::string FailReason;

  static bool IsPaused() { return isPaused; }
  // Stores the flag, mirrors it to the async pause flag, then tells OnPauseChange.
  static void SetIsPaused(bool value);
  static bool IsGameOver() { return _isGameOver; }
  // Raises OnGameOver only when set to true.
  static void SetIsGameOver(bool value);
  static bool IsEvolving();
  static MenuTab TabToRedirect() { return tabToRedirect; }
  static bool IsRedirected() { return isRedirected; }
  static void ReloadRedirected(MenuTab newMenuTab);
  static void ResetRedirected() { isRedirected = false; }

  // ---- events ------------------------------------------------------------------------------
  static inline engine::Event<bool> OnPauseChange;
  static inline engine::Event<bool> SnakeBlocked;
  static inline engine::Event<> OnPlayerDeath;
  static inline engine::Event<> OnPlayerRevived;
  static inline engine::Event<> OnLevelUp;
  static inline engine::Event<> OnUpgradePurchased;
  static inline engine::Event<> OnXPCollected;
  static inline engine::Event<> OnPauseGame;
  static inline engine::Event<> OnReturnGame;
  static inline engine::Event<> OnGameOver;
  static inline engine::Event<> TempGameOver;
  // The perk panel is asked to open (UIGameplay.OpenUpgradePanel until the screens own it).
  static inline engine::Event<> OnOpenUpgradePanel;
  // A further level came from banked experience: the panel draws a fresh offer
  // (UIPerkSelection.GenerateSkills(false) until the perk screens own it).
  static inline engine::Event<> OnPerkOfferRedraw;
  // The in-run screen's bar animation (UIGameplay.OnXPBarFilled): it calls the continuation
  // when the bar is full. Without one the continuation runs at once.
  static inline std::function<void(std::function<void()>)> xpBarFilled;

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

  void PauseGame();
  void ReturnGame();
  void RevivePlayer();
  void GameOver();
  void SegmentDied() { segmentsKilledCount += 1; }
  void StopSnake(bool move) { SnakeBlocked.Raise(move); }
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

  static inline bool _isGameOver = false;
  static inline MenuTab tabToRedirect = MenuTab::None;
  static inline bool isRedirected = false;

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
};

}  // namespace game

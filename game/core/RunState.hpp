#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class World;
}

namespace game {

class EnvironmentChunks;
class GameManager;
class Perk;
class StageManager;

// The main menu's tabs.
enum class MenuTab { None = 0, Home = 1, CharacterUpgrades = 2, Guns = 3, Store = 4 };

// The state of one run that every actor shares: its flags and turning-point events. A service of
// the World, so a fresh world is a fresh run and nothing is reset by hand. The game reads it
// through static names of the classes that own each flag (GameManager, StageManager, UIMenu, ...);
// each flag has one writer, the class that names it.
//
// What stays static in game/ is not run state, and each kind has one reset that tests call:
// - tuning switches from start-up or remote values: RemoteVars::ResetForNewRun,
//   DebugOptions::ResetDefaults, Cheats::Reset, SoundManager::ResetSwitch,
//   HapticsValidation::Reset, BidNetworkManager::ResetForTests;
// - links an upper layer sets for a lower one: SnakeAudio::Reset, WeaponBehaviour::Reset (a test
//   that sets another link sets it back to nullptr);
// - static events: their listeners are owned subscriptions, which end with their owners.
class RunState {
 public:
  explicit RunState(engine::World& world);
  ~RunState();
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  // The current world's run; nothing without a world.
  static RunState* Find();
  // The current world's run (a world must exist).
  static RunState& Current();

  bool isPaused() const { return isPaused_; }
  bool isStarted() const { return isStarted_; }
  bool isGameOver() const { return isGameOver_; }
  const std::string& failReason() const { return failReason_; }
  MenuTab tabToRedirect() const { return tabToRedirect_; }
  bool isRedirected() const { return isRedirected_; }
  int lastLevelPlayed() const { return lastLevelPlayed_; }
  // The stage level whose stage was built last; a higher saved level after it is a stage won.
  void SetLastLevelPlayed(int level) { lastLevelPlayed_ = level; }
  EnvironmentChunks* environmentChunks() const { return environmentChunks_.Get(); }

  // ---- the game manager's events
  engine::Event<bool> onPauseChange;
  engine::Event<bool> snakeBlocked;
  engine::Event<> onPlayerDeath;
  engine::Event<> onPlayerRevived;
  engine::Event<> onLevelUp;
  engine::Event<> onUpgradePurchased;
  engine::Event<> onXPCollected;
  engine::Event<> onPauseGame;
  engine::Event<> onReturnGame;
  engine::Event<> onGameOver;
  engine::Event<> tempGameOver;
  engine::Event<> onOpenUpgradePanel;
  engine::Event<> onPerkOfferRedraw;
  std::function<void(std::function<void()>)> xpBarFilled;
  // ---- the stage manager's events
  engine::Event<> onStageCreated;
  engine::Event<> onSnakeEntranceCompleted;
  engine::Event<> onSubstageCompleted;
  engine::Event<> onSubstageStarted;
  engine::Event<> onStageCompleted;
  // ---- the gunner's
  engine::Event<> onPlayerDied;
  engine::Event<float> onReviveOffer;
  // ---- the perk chest's: a broken chest's perk, and where its icon was
  engine::Event<Perk*> onChestBroken;
  engine::Vector3 chestIconPosition{0};

  // Effects that play at most once in a while across every actor of their kind (open while true).
  struct EffectGates {
    bool segmentHitSound = true;
    bool healSound = true;
    bool barrelShake = true;
    bool rocketShake = true;
  } gates;
  // Passes the current run's gate once and shuts it for `seconds` of game time; false while shut
  // or without a run.
  static bool PassGate(bool EffectGates::*gate, double seconds);

  // Pin kinds whose tag started opening in this run, before the saved list has them.
  std::vector<std::string> tagsOpening;

  // ---- the menu's: a tutorial holds it, the tab its next load opens once, and the upgrades
  // tutorial asked for at its next load
  bool isBoarding() const { return isBoarding_; }
  MenuTab menuTabToRedirect() const { return menuTabToRedirect_; }
  bool upgradesTutorialDue() const { return upgradesTutorialDue_; }

 private:
  friend class GameManager;
  friend class StageManager;
  friend class UIMenu;
  friend class UINavigationBar;
  friend class UpgradesOnboarding;

  engine::World* world_;
  bool isPaused_ = false;
  bool isStarted_ = false;
  bool isGameOver_ = false;
  std::string failReason_;
  MenuTab tabToRedirect_ = MenuTab::None;
  bool isRedirected_ = false;
  // Nothing was played yet in this run: a cold start is not a stage just won.
  int lastLevelPlayed_ = -1;
  engine::Ref<EnvironmentChunks> environmentChunks_;
  bool isBoarding_ = false;
  MenuTab menuTabToRedirect_ = MenuTab::None;
  bool upgradesTutorialDue_ = false;
};

}  // namespace game

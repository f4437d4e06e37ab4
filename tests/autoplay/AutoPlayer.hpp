#pragma once

// A player made of code for end-to-end runs: it plays the real scenes headless from a seed,
// through the pointer a player uses. It aims the stick at the foremost visible segment, takes the
// first perk offered, revives when a revive costs nothing but an advert, collects the win coins,
// buys the cheapest upgrade it can afford in the menu until the coins run short and plays the
// next stage. Screens are found by the buttons a player can tap (their object names and texts),
// so that new screens work as long as their buttons say what they do.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
class World;
class PreferenceStore;
class ScopedPreferenceStore;
}  // namespace engine

namespace autoplay {

struct StageResult {
  int stage = 0;  // 1-based, as the menu shows it
  bool won = false;
  double gameSeconds = 0;  // scaled game time from the stage's scene to leaving it
  double coinsEarned = 0;  // wallet gain from the stage's start to the next menu
  std::vector<std::string> perks;
  bool timedOut = false;  // the stage did not end within the limit

  std::string JsonLine() const;
};

class AutoPlayer {
 public:
  struct Options {
    int seed = 1;
    std::filesystem::path dataDirectory;  // the run's own; never the player's
    double stageLimitSeconds = 900;       // game seconds before a stage counts as stuck
    int firstStage = 1;                   // 1-based: a later one starts from a save already there
  };

  explicit AutoPlayer(Options options);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Plays until `stages` more stages have ended (or one got stuck); each result goes to `onStage`
  // as it ends.
  std::vector<StageResult> Play(int stages, const std::function<void(const StageResult&)>& onStage = {});

  engine::World& world() { return *world_; }

 private:
  struct Tappable {
    engine::GameObject* object;  // a button, or a tab of the menu's bar
    engine::Vector2 point;
    std::string words;  // the object's name and every text under it, lower case
  };

  void Frame();
  std::vector<Tappable> TappableButtons() const;
  bool TapScreens(const std::vector<Tappable>& tappable);
  // The button a tutorial's hand points at, when a hand shows.
  std::optional<Tappable> PointedButton() const;
  void Aim();
  void Tap(const Tappable& target);
  void PointerDown(engine::Vector2 p);
  void PointerMove(engine::Vector2 p);
  void PointerUp();
  void BeginStage();
  void EndStage();

  Options options_;
  std::unique_ptr<engine::ScopedPreferenceStore> prefs_;
  std::unique_ptr<engine::World> world_;

  std::string scene_;
  std::optional<StageResult> current_;
  std::vector<StageResult> finished_;
  double stageStartTime_ = 0;
  double coinsAtStart_ = 0;
  int levelAtStart_ = 0;
  bool stageLeft_ = false;
  bool doneBuying_ = false;  // nothing more the wallet covers on this visit to the menu
  bool openedUpgrades_ = false;
  std::optional<double> lastPurchaseCoins_;  // the wallet when the last purchase was tapped

  std::optional<engine::Vector2> stickOrigin_;  // where the held pointer went down
  engine::Vector2 pointer_{0, 0};
  int waitFrames_ = 0;  // frames to let a tap take effect before the next one
};

}  // namespace autoplay

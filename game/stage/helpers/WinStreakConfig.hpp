#pragma once

#include "engine/core/Event.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace game {

class Onboarding;

// The win streak and the hired helpers: the two saved counters of the stage record that decide
// which helper minions fight beside the gunner, and the menu and stage events that move them.
// Once loaded it listens to the menu's load, the stage's creation and win, and the lost run.
class WinStreakConfig : public SingletonSO<WinStreakConfig> {
 public:
  // The win-streak tutorial whose completion switches the streak on; none: no tutorial holds it.
  engine::AssetRef<Onboarding> onboarding;
  // The win count shown while that tutorial is not completed.
  int winStreakInitial = 0;
  // Wins needed for the free helper.
  int winStreakMax = 3;
  // Stages added by one hire.
  int numberHiredHelper = 3;
  COILFIRE_FIELDS(WinStreakConfig, onboarding, winStreakInitial, winStreakMax, numberHiredHelper)

  // Raised by the menu screen at the end of its start (UIMenu.OnMenuLoaded until the menu screen
  // owns it).
  static inline engine::Event<> OnMenuLoaded;

  int WinStreakInitial() const { return winStreakInitial; }
  int WinStreakMax() const { return winStreakMax; }
  int NumberHiredHelper() const { return numberHiredHelper; }

  // The saved win count; setting it saves all progress. Never below 0.
  int WinCount() const;
  void SetWinCount(int value);
  // For the menu's bar: limited to 0 .. winStreakMax.
  int WinCountClamped() const;
  bool HelperFreeActive() const { return WinCount() >= winStreakMax; }

  // The saved number of hired stages left; setting it saves all progress. Never below 0.
  int HiredHelperAmount() const;
  void SetHiredHelperAmount(int value);
  bool HelperHiredActive() const { return HiredHelperAmount() > 0; }

  bool WinStreakOnboardCompleted() const;
  bool ReturnedFromAStage() const { return returnedFromAStage_; }

  // The player hired a helper.
  void ApplyHiredHelper() { AddHiredHelper(numberHiredHelper); }
  void AddHiredHelper(int amount) { SetHiredHelperAmount(HiredHelperAmount() + amount); }
  void SetReturnedFromAStage() { returnedFromAStage_ = true; }
  void ResetReturnedFromAStage() { returnedFromAStage_ = false; }

  // Menu loaded: pins the count to winStreakInitial while the tutorial is not completed.
  void SetHelper();
  // Stage won: one more win once the tutorial is completed.
  void IncreaseWinCount();
  // Run lost: a full streak starts again from 0; a streak below the maximum is kept.
  void ResetFreeHelper();
  // The hired helper joined a stage: that stage is used up at once, so neither the entrance's
  // length nor leaving the stage early changes the count. False (nothing used) when none is left.
  bool DecreaseHiredHelper();

  void OnLoaded() override;

 private:
  engine::Subscription menuLoaded_, stageCompleted_, runLost_, stageCreated_;
  bool returnedFromAStage_ = false;
};

}  // namespace game

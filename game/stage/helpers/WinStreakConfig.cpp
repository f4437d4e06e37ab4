/*
 * Turns menu, stage and run events into changes of the win count and the hired stages kept in
 * StageData. OnLoaded makes the subscriptions, and the handlers work through the getters and
 * setters. These fetch the record on each call, so no copy can go stale; a missing record reads as
 * 0 and drops writes.
 */
#include "game/stage/helpers/WinStreakConfig.hpp"

#include <algorithm>

#include "engine/data/ClassRegistry.hpp"
#include "game/core/RunState.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(WinStreakConfig, engine::Asset);

void WinStreakConfig::OnLoaded() {
  menuLoaded_ = OnMenuLoaded.Subscribe([this] { SetHelper(); });
  stageCompleted_ = StageManager::OnStageCompleted().Subscribe([this] { IncreaseWinCount(); });
  // PlayerHealth::OnDied: the run is lost.
  runLost_ = RunState::Current().onPlayerDied.Subscribe([this] { ResetFreeHelper(); });
  stageCreated_ = StageManager::OnStageCreated().Subscribe([this] { SetReturnedFromAStage(); });
}

int WinStreakConfig::WinCount() const {
  const StageData* stage = ProgressService::GetProgress<StageData>();
  return stage ? std::max(0, stage->winCount) : 0;
}

void WinStreakConfig::SetWinCount(int value) {
  StageData* stage = ProgressService::GetProgress<StageData>();
  if (!stage) return;
  stage->winCount = std::max(0, value);
  ProgressService::SaveAllProgress();
}

// The inner max keeps the upper bound at 0 or more, as std::clamp is undefined when the bounds are
// reversed. With a maximum of 3, a count of 5 gives 3.
int WinStreakConfig::WinCountClamped() const { return std::clamp(WinCount(), 0, std::max(0, winStreakMax)); }

int WinStreakConfig::HiredHelperAmount() const {
  const StageData* stage = ProgressService::GetProgress<StageData>();
  return stage ? std::max(0, stage->hiredHelperAmount) : 0;
}

void WinStreakConfig::SetHiredHelperAmount(int value) {
  StageData* stage = ProgressService::GetProgress<StageData>();
  if (!stage) return;
  stage->hiredHelperAmount = std::max(0, value);
  ProgressService::SaveAllProgress();
}

bool WinStreakConfig::WinStreakOnboardCompleted() const {
  const Onboarding* tutorial = onboarding.Get();
  return !tutorial || tutorial->IsCompleted();
}

void WinStreakConfig::SetHelper() {
  if (!WinStreakOnboardCompleted()) SetWinCount(winStreakInitial);
}

// A win before the tutorial is completed adds nothing, which agrees with SetHelper pinning the
// count during that time.
void WinStreakConfig::IncreaseWinCount() {
  if (WinStreakOnboardCompleted()) SetWinCount(WinCount() + 1);
}

void WinStreakConfig::ResetFreeHelper() {
  // With a maximum of 3, counts of 3 and 5 both go to 0, while 2 stays.
  if (WinCount() >= winStreakMax) SetWinCount(0);
}

bool WinStreakConfig::DecreaseHiredHelper() {
  const int left = HiredHelperAmount();
  if (left <= 0) return false;
  SetHiredHelperAmount(left - 1);
  return true;
}

}  // namespace game

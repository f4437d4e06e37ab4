/*
 * Fans each gameplay, advert and economy report out to a shared list of back ends. The public
 * methods wrap their arguments in a lambda, and one template walks the list in registration order,
 * running the lambda on each entry and stopping at the first standard exception. With an empty
 * list a report does nothing, except that a collected rewarded video still raises the stored
 * counter. That counter lives in the preference store, not in this class.
 */
#include "game/data/analytics/AnalyticsService.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/data/save/ProgressService.hpp"

namespace game {

namespace {
// A back end that fails ends the walk; the failure is reported here rather than thrown into the
// caller's frame.
template <class Call>
void Forward(const char* operation, Call&& call) {
  // The walk runs over the live list, so a back end must not add or remove entries while it
  // handles a report; that could invalidate the iteration.
  for (const auto& backend : AnalyticsService::analytics()) {
    // Empty pointers in the list are passed over, and the walk goes on to the next entry.
    if (!backend) continue;
    try {
      call(*backend);
    } catch (const std::exception& e) {
      // The warning names the operation, not the back end; entries after the failing one do not
      // get this report.
      engine::Log::Warning("analytics: ", operation, " failed in a back end: ", e.what());
      return;
    }
  }
}
}  // namespace

std::vector<std::shared_ptr<AnalyticsService::Backend>>& AnalyticsService::analytics() {
  // Built on the first call, so code that registers a back end during static initialisation finds
  // a constructed list. Callers get the list itself and change it directly.
  static std::vector<std::shared_ptr<Backend>> backends;
  return backends;
}

int AnalyticsService::RVCount() { return engine::PlayerPrefs::GetInt(RV_COUNT_KEY, 0); }

void AnalyticsService::SetRVCount(int value) {
  engine::PlayerPrefs::SetInt(RV_COUNT_KEY, value);
  ProgressService::SaveAllProgress();
}

// The lambdas here can capture by reference because Forward makes its calls before it returns. An
// absent score is passed on as nullopt, so a back end can tell it from a score of zero.
void AnalyticsService::LevelStart(int level, int attemptNum, std::optional<int> score) {
  Forward("LevelStart", [&](Backend& b) { b.LevelStart(level, attemptNum, score); });
}
void AnalyticsService::LevelComplete(int level, int attemptNum, const std::string& step) {
  Forward("LevelComplete", [&](Backend& b) { b.LevelComplete(level, attemptNum, step); });
}
void AnalyticsService::LevelFail(int level, int attemptNum, const std::string& step) {
  Forward("LevelFail", [&](Backend& b) { b.LevelFail(level, attemptNum, step); });
}
void AnalyticsService::LevelAbandoned(int level, int attemptNum, const std::string& step) {
  Forward("LevelAbandoned", [&](Backend& b) { b.LevelAbandoned(level, attemptNum, step); });
}
void AnalyticsService::LevelStep(int level, int score, const std::string& levelCollection1,
                                 const std::string& levelCollection2) {
  Forward("LevelStep", [&](Backend& b) { b.LevelStep(level, score, levelCollection1, levelCollection2); });
}
void AnalyticsService::AbCohort(const std::string& experimentName, const std::string& experimentCohort) {
  Forward("AbCohort", [&](Backend& b) { b.AbCohort(experimentName, experimentCohort); });
}
void AnalyticsService::RewardVideoShow(const std::string& placement) {
  Forward("RewardVideoShow", [&](Backend& b) { b.RewardVideoShow(placement); });
}
void AnalyticsService::RewardVideoCollect(const std::string& placement, int /*rvCount*/) {
  // The count is stored before the back ends run, so a failing one cannot lose it. With 4 stored,
  // 5 is written, read back and forwarded, whatever number the caller passed.
  SetRVCount(RVCount() + 1);
  const int count = RVCount();
  Forward("RewardVideoCollect", [&](Backend& b) { b.RewardVideoCollect(placement, count); });
}
// Both product pointers go through unchecked and without a transfer of ownership, so a back end
// has to allow for null.
void AnalyticsService::EconomyEvent(const std::string& purchaseName, const Product* spentProduct,
                                    const Product* receivedProduct) {
  Forward("EconomyEvent", [&](Backend& b) { b.EconomyEvent(purchaseName, spentProduct, receivedProduct); });
}
void AnalyticsService::SetSoftCurrency(float softCurrency) {
  Forward("SetSoftCurrency", [&](Backend& b) { b.SetSoftCurrency(softCurrency); });
}
void AnalyticsService::SetHardCurrency(float hardCurrency) {
  Forward("SetHardCurrency", [&](Backend& b) { b.SetHardCurrency(hardCurrency); });
}
void AnalyticsService::OnUpgrade(const std::string& purchaseName, int value) {
  Forward("OnUpgrade", [&](Backend& b) { b.OnUpgrade(purchaseName, value); });
}
void AnalyticsService::OnReroll(const std::string& purchaseName, int value) {
  Forward("OnReroll", [&](Backend& b) { b.OnReroll(purchaseName, value); });
}
void AnalyticsService::OnRevive(const std::string& purchaseName, int value) {
  Forward("OnRevive", [&](Backend& b) { b.OnRevive(purchaseName, value); });
}
void AnalyticsService::OnStorePurchase(const std::string& purchaseNameSpent, float valueSpent,
                                       const std::string& purchaseNameReceived, float valueReceived) {
  Forward("OnStorePurchase",
          [&](Backend& b) { b.OnStorePurchase(purchaseNameSpent, valueSpent, purchaseNameReceived, valueReceived); });
}

}  // namespace game

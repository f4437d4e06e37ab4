#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/analytics/ProductBuilder.hpp"

namespace Brightforge::Analytics {

// An analytics back end of the facade.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LevelStart(int level, int attemptNum, std::optional<int> score) = 0;
  virtual void LevelComplete(int level, int attemptNum, const std::string& step) = 0;
  virtual void LevelFail(int level, int attemptNum, const std::string& step) = 0;
  virtual void LevelAbandoned(int level, int attemptNum, const std::string& step) = 0;
  virtual void LevelStep(int level, int score, const std::string& levelCollection1,
                         const std::string& levelCollection2) = 0;
  virtual void AbCohort(const std::string& experimentName, const std::string& experimentCohort) = 0;
  virtual void RewardVideoShow(const std::string& placement) = 0;
  virtual void RewardVideoCollect(const std::string& placement, int rvCount) = 0;
  virtual void EconomyEvent(const std::string& purchaseName, const game::Product* spentProduct,
                            const game::Product* receivedProduct) = 0;
  virtual void SetSoftCurrency(float softCurrency) = 0;
  virtual void SetHardCurrency(float hardCurrency) = 0;
  virtual void OnUpgrade(const std::string& purchaseName, int value) = 0;
  virtual void OnReroll(const std::string& purchaseName, int value) = 0;
  virtual void OnRevive(const std::string& purchaseName, int value) = 0;
  virtual void OnStorePurchase(const std::string& purchaseNameSpent, float valueSpent,
                               const std::string& purchaseNameReceived, float valueReceived) = 0;

 protected:
  Analytics() = default;
};

}  // namespace Brightforge::Analytics

namespace game {

// The game's generic analytics facade: forwards each report to every registered back end, in
// order. The game registers none; its lasting effect is the rewarded-video counter "rvNum".
class AnalyticsService {
 public:
  using Backend = Brightforge::Analytics::Analytics;

  static constexpr const char* RV_COUNT_KEY = "rvNum";
  static constexpr const char* MISSION_DATA = "mission_data";
  static constexpr const char* GAMEPLAY_DATA = "gameplay_data";
  static constexpr const char* ECONOMY_DATA = "economy_data";
  static constexpr const char* UPGRADES_DATA = "upgrades";
  static constexpr const char* PERKS_DATA = "perks";

  static std::vector<std::shared_ptr<Backend>>& analytics();

  // Read from the preference store each time, so a count is never lost with the process.
  static int RVCount();
  // Stores the count and saves all progress (which flushes the store).
  static void SetRVCount(int value);

  // Does nothing; the boot component calls it when it is created.
  static void Init() {}

  static void LevelStart(int level, int attemptNum, std::optional<int> score = std::nullopt);
  static void LevelComplete(int level, int attemptNum, const std::string& step);
  static void LevelFail(int level, int attemptNum, const std::string& step);
  static void LevelAbandoned(int level, int attemptNum, const std::string& step);
  static void LevelStep(int level, int score, const std::string& levelCollection1, const std::string& levelCollection2);
  static void AbCohort(const std::string& experimentName, const std::string& experimentCohort);
  static void RewardVideoShow(const std::string& placement);
  // Counts the paid advert first, then forwards the stored count in place of `rvCount`.
  static void RewardVideoCollect(const std::string& placement, int rvCount);
  static void EconomyEvent(const std::string& purchaseName, const Product* spentProduct,
                           const Product* receivedProduct);
  static void SetSoftCurrency(float softCurrency);
  static void SetHardCurrency(float hardCurrency);
  static void OnUpgrade(const std::string& purchaseName, int value);
  static void OnReroll(const std::string& purchaseName, int value);
  static void OnRevive(const std::string& purchaseName, int value);
  static void OnStorePurchase(const std::string& purchaseNameSpent, float valueSpent,
                              const std::string& purchaseNameReceived, float valueReceived);
};

}  // namespace game

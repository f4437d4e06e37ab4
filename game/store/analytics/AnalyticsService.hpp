#pragma once

namespace game {

// The game's analytics facade.
class AnalyticsService {
 public:
  // Does nothing; the boot component calls it when it is created.
  static void Init() {}
  // The wallet reports each new balance; nothing is sent yet.
  static void SetSoftCurrency(float /*coins*/) {}
  static void SetHardCurrency(float /*gems*/) {}
};

}  // namespace game

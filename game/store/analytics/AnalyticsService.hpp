#pragma once

namespace game {

// The game's analytics facade.
class AnalyticsService {
 public:
  // Does nothing; the boot component calls it when it is created.
  static void Init() {}
};

}  // namespace game

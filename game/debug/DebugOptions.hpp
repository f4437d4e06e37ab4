#pragma once

#include <string>

namespace game {

// The debug options panel. These static defaults seed the remote values when they are first used.
class DebugOptions {
 public:
  static inline std::string difficulty = "standard";
  static inline bool interstitialEnabled = false;
  static inline bool interstitialLevelupTrigger = true;
  static inline bool rvCooldownReset = true;
};

}  // namespace game

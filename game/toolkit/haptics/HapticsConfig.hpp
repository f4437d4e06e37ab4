#pragma once

#include <vector>

#include "game/toolkit/haptics/FeedbackType.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"
#include "game/toolkit/types/ConvertedList.hpp"

namespace Brightforge::Haptics {

// A pulse length per feedback kind (file "HapticSO").
class HapticsConfig : public game::SingletonSO<HapticsConfig> {
 public:
  std::vector<game::ObjectPair<FeedbackType, float>> vibrationTimerPair;
  COILFIRE_FIELDS(HapticsConfig, vibrationTimerPair)

  const std::vector<game::ObjectPair<FeedbackType, float>>& VibrationTimerPair() const { return vibrationTimerPair; }
  // The first matching row's length; 0 when none matches.
  float GetTimer(FeedbackType vibrationType) const;
};

}  // namespace Brightforge::Haptics

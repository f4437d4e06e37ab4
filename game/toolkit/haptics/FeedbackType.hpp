#pragma once

#include <cstdint>

#include "engine/data/FieldReader.hpp"

namespace Brightforge::Haptics {

// Kinds of haptic feedback; any other value plays the platform's default vibration.
enum class FeedbackType : std::int32_t { Bullet_Hit = 0, Segment_Death = 1, Victory = 2, Defeat = 3, Button_click = 4 };
COILFIRE_ENUM_NAMES(FeedbackType, Bullet_Hit, Segment_Death, Victory, Defeat, Button_click)

}  // namespace Brightforge::Haptics

#pragma once

#include "engine/core/Event.hpp"
#include "game/toolkit/haptics/FeedbackType.hpp"

namespace Brightforge::Haptics {

// The one entry point of vibrations: plays only on a qualifying device, with haptics switched on
// and outside the cooldown of the previous vibration.
class Haptics {
 public:
  static void Vibrate(FeedbackType vibrationType);
  static bool IsEnabled() { return isEnabled(); }
  static void SetIsEnabled(bool value) {
    if (isEnabled() != value) isEnabled() = value;
  }
  static void Cancel();
  static bool IsAndroid() { return true; }

  static constexpr float BUTTON_CLICK_VOLUME = 0.3f;
  // Raised with the volume whenever a Button_click vibration wants its click; the sound manager
  // plays it.
  static engine::Event<float>& ButtonClickSound();

 private:
  static bool& isEnabled();
};

}  // namespace Brightforge::Haptics

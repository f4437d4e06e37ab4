#pragma once

#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace Brightforge::Haptics {

// Reads the device's capabilities when created and ends the vibration cooldown.
class HapticsValidation : public engine::Behaviour {
 public:
  static inline bool isCooldown = false;
  static inline bool supportsVibration = false;
  static inline int ram = 0;
  static constexpr int MIN_RAM_MB = 3000;

  bool _isCooldown = false;
  static constexpr float DEFAULT_COOLDOWN = 0.1f;
  float cooldownDuration = DEFAULT_COOLDOWN;
  COILFIRE_FIELDS(HapticsValidation, cooldownDuration)

  static bool DeviceSupportVibration() { return supportsVibration && ram > MIN_RAM_MB; }
  // The device unread and no cooldown, as at start-up: the one reset of these, for tests.
  static void Reset() {
    isCooldown = false;
    supportsVibration = false;
    ram = 0;
  }

  void Awake() override;
  void Update() override;

  // Called by a vibration; without a validator in the scene the cooldown still ends by itself.
  static void StartCooldown();

 private:
  Brightforge::Timer cooldownTimer;
};

}  // namespace Brightforge::Haptics

/*
 * Writes each haptic request to the log in place of a vibration.
 */
#include "engine/core/Log.hpp"
#include "services/haptics/IHapticsService.hpp"

namespace services {

void LoggingHapticsService::Play(HapticStrength strength) {
  // Indexed by the enum's value, so the order must follow HapticStrength: Heavy is 2 and gives
  // "heavy".
  static const char* const names[] = {"light", "medium", "heavy", "default"};
  engine::Log::Info("haptics: ", names[static_cast<int>(strength)], " pulse");
}

void LoggingHapticsService::Cancel() { engine::Log::Info("haptics: cancel"); }

}  // namespace services

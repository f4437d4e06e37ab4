/*
 * Turns a feedback kind into a motor pulse if the device qualifies, no cooldown is running and
 * haptics are enabled. A pulse that passes sets the shared isCooldown flag. A HapticsValidation
 * component clears it from its Update; in a scene without one, UnwatchedCooldown clears it at the
 * end of a frame. Device support starts as false and is read in Awake, so requests made before
 * that are dropped.
 */
#include "game/toolkit/haptics/Haptics.hpp"

#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "game/toolkit/haptics/HapticsConfig.hpp"
#include "game/toolkit/haptics/HapticsValidation.hpp"
#include "services/Services.hpp"

namespace Brightforge::Haptics {

bool& Haptics::isEnabled() {
  static bool enabled = true;
  return enabled;
}

engine::Event<float>& Haptics::ButtonClickSound() {
  static engine::Event<float> sound;
  return sound;
}

void Haptics::Vibrate(FeedbackType vibrationType) {
  if (!HapticsValidation::DeviceSupportVibration()) return;
  if (HapticsValidation::isCooldown) return;
  if (!isEnabled()) return;
  // Starts only after the checks, so a refused request can't prolong a running cooldown.
  HapticsValidation::StartCooldown();
  services::IHapticsService& motor = services::Services::Haptics();
  switch (vibrationType) {
    case FeedbackType::Bullet_Hit:
      motor.Play(services::HapticStrength::Light);
      break;
    case FeedbackType::Segment_Death:
      motor.Play(services::HapticStrength::Medium);
      break;
    case FeedbackType::Victory:
    case FeedbackType::Defeat:
      motor.Play(services::HapticStrength::Heavy);
      break;
    case FeedbackType::Button_click:
      motor.Play(services::HapticStrength::Light);
      // Raised behind the same checks as the pulse, so a refused click asks for no sound either.
      ButtonClickSound()(BUTTON_CLICK_VOLUME);
      break;
    default:
      motor.Play(services::HapticStrength::Default);
      break;
  }
}

void Haptics::Cancel() { services::Services::Haptics().Cancel(); }

float HapticsConfig::GetTimer(FeedbackType vibrationType) const {
  for (const auto& row : vibrationTimerPair)
    if (row.Object1 == vibrationType) return row.Object2;
  return 0;
}

namespace {
// Ends a cooldown that no validator ticks (a scene without one), after the default length of
// scaled time, so that one vibration does not silence the rest of the scene.
class UnwatchedCooldown {
 public:
  // The callback captures this, so the object must stay at its address for as long as the world
  // runs the phase.
  explicit UnwatchedCooldown(engine::World& world) : world_(world) {
    world.OnPhase(engine::FramePhase::EndOfFrame, [this] { Step(); });
  }
  void Started() { startedAt_ = world_.time().time; }

 private:
  void Step() {
    if (!HapticsValidation::isCooldown) return;
    if (world_.FindObjectOfType<HapticsValidation>()) return;
    // The tolerance absorbs rounding: 0.1f widened to double is about 0.1000000015, so an elapsed
    // time of exactly 0.1 would otherwise wait one more frame.
    if (world_.time().time - startedAt_ >= HapticsValidation::DEFAULT_COOLDOWN - 1e-6)
      HapticsValidation::isCooldown = false;
  }
  engine::World& world_;
  double startedAt_ = 0;
};
}  // namespace

void HapticsValidation::StartCooldown() {
  isCooldown = true;
  if (engine::World* w = engine::World::CurrentOrNull()) w->Service<UnwatchedCooldown>().Started();
}

void HapticsValidation::Awake() {
  cooldownTimer = Brightforge::Timer(cooldownDuration, true);
  cooldownTimer.Reset();
  supportsVibration = engine::SystemInfo::supportsVibration();
  ram = engine::SystemInfo::systemMemorySize();
}

void HapticsValidation::Update() {
  // Copied before the tick, so the member shows the flag as this update found it.
  _isCooldown = isCooldown;
  if (isCooldown && cooldownTimer.Tick(engine::Time::deltaTime())) isCooldown = false;
}

}  // namespace Brightforge::Haptics

COILFIRE_REGISTER_CLASS(Brightforge::Haptics::HapticsValidation, engine::Behaviour);
COILFIRE_REGISTER_CLASS(Brightforge::Haptics::HapticsConfig, engine::Asset);

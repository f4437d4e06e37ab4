#pragma once

namespace services {

enum class HapticStrength { Light = 0, Medium = 1, Heavy = 2, Default = 3 };

// The device's haptic feedback.
class IHapticsService {
 public:
  virtual ~IHapticsService() = default;
  virtual void Play(HapticStrength strength) = 0;
  virtual void Cancel() = 0;
};

// A desktop has no motor: logs what it would play.
class LoggingHapticsService final : public IHapticsService {
 public:
  void Play(HapticStrength strength) override;
  void Cancel() override;
};

}  // namespace services

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.hpp"

namespace engine {
class World;
class OptionsRegistry;
}  // namespace engine

namespace game {

// The debug options panel's container: its properties are the panel's options and its
// parameterless operations its buttons, registered with the panel in one table (defined with the
// debug tools, game/debug/DebugOptions.cpp). Its static fields are built-in defaults that the game
// reads: the remote values' defaults and the joystick's tuning. Nothing here is saved.
class DebugOptions : public std::enable_shared_from_this<DebugOptions> {
 public:
  // ---- defaults read by the game --------------------------------------------------------------
  // The remote values copy these when they are first used.
  static inline bool interstitialEnabled = false;
  static inline bool interstitialLevelupTrigger = true;
  static inline bool rvCooldownReset = true;
  static inline std::string difficulty = "standard";

  // Aiming: the joystick copies these each time it is enabled.
  static inline bool joystick = true;  // joystick images shown
  static inline float deadzone = 0.02f;
  static inline float moveThreshold = 0.6f;
  static inline float backgroundSize = 0.6f;
  static inline float handleRange = 1.75f;
  static inline float handleSize = 0.9f;
  static inline float lerpSpeedSlow = 400;
  static inline float lerpSpeed = 700;
  static inline float lerpDurationToNormalSpeed = 1;
  static inline float slowDuration = 1;
  static inline float minSpeedMultiplier = 2;
  static inline float maxSpeedMultiplier = 2.2f;
  static inline float minAngle = 4;
  static inline float maxAngle = 150;
  static inline bool AimJoystickEnable = true;  // else the finger aim turns the gunner
  // Every default above back as built: the one reset of these switches, for tests that tune them.
  static void ResetDefaults();

  // A member's shown name in the panel's table; a member without one shows its own name.
  struct DisplayNameAttribute {
    const char* name = nullptr;
  };

  // ---- the container --------------------------------------------------------------------------
  // The container made at start-up (nothing before).
  static DebugOptions* Current() { return current_.get(); }
  // Makes the container, registers it with the world's panel and adds the information rows.
  static void OnStartup(engine::World& world);
  // Adds one public information row under a category.
  static void AddSystemInfo(engine::World& world, const std::string& category, const std::string& name,
                            std::function<std::string()> getter);
  // Registers this container's table of options with a panel; the panel holds the container only
  // weakly (make it with std::make_shared). Answers the registry's handle of the container.
  int Register(engine::OptionsRegistry& registry);

  // Sender and the property's name.
  engine::Event<DebugOptions*, const std::string&> PropertyChanged;
  // The same change for listeners that want only the name.
  engine::Event<const std::string&> propertyChangedByName;
  void OnPropertyChanged(const std::string& propertyName);

  // "Interstitial": each writes the default and the remote value, then restarts from the boot scene.
  bool InterstitialEnabled() const { return interstitialEnabled; }
  void SetInterstitialEnabled(bool value);
  bool InterstitialLevelupTrigger() const { return interstitialLevelupTrigger; }
  void SetInterstitialLevelupTrigger(bool value);
  bool RvCooldownReset() const { return rvCooldownReset; }
  void SetRvCooldownReset(bool value);

  // "Difficulty"
  void Stardard();
  void Harder25();

  // "Control"
  void ToggleAimLine();
  int JoystickMode() const { return joystickMode; }
  void SetJoystickMode(int value) { joystickMode = value; }
  void JoystickModeApply();

  // "Debug"
  void OpenMaxDebugger();
  void OpenCreativeDebugger();
  void HideBanner();

  // "Game"
  void PauseGame();
  void UnpauseGame();
  void KillSnake();
  void KillPlayer();
  void LevelUp();
  void ReseGemsChained();
  void StageBenchmark();
  void BoosterBenchmark();

  // "Quality"
  bool SRPBatcher() const { return srpBatcher; }
  void SetSRPBatcher(bool value);
  bool LightweightShader() const { return lightweightShader; }
  void SetLightweightShader(bool value);
  void RandomizeSegmentsType();

  // "Currencies"
  void FullCurrencies();
  void NoCurrencies();

  // "Change Level": the 1-based stage number.
  int Level() const { return level; }
  void SetLevel(int value) { level = value; }
  void SetLevelApply();

  // "Progression"
  void LevelsWithBats();
  void ResetSave();
  int Upgrade() const { return upgrade; }
  void SetUpgrade(int value) { upgrade = value; }
  void SetUpgradeApply();

  // "Sound"
  void DisableMusic();
  void DisableSFX();

  // "Joystick": negative tuning is shown as entered and applied as its absolute value.
  void AimFingerPosition();
  void AimJoystick();
  bool EnableJoystickVisual() const { return joystick; }
  void SetEnableJoystickVisual(bool value);
  float DeadZone() const { return deadzone; }
  void SetDeadZone(float value);
  float MoveThreshold() const { return moveThreshold; }
  void SetMoveThreshold(float value);
  float HandleRange() const { return handleRange; }
  void SetHandleRange(float value);
  float BackgroundSize() const { return backgroundSize; }
  void SetBackgroundSize(float value);
  float HandleSize() const { return handleSize; }
  void SetHandleSize(float value);
  float SlowDuration() const { return slowDuration; }
  void SetSlowDuration(float value);
  float LerpDurationToNormalSpeed() const { return lerpDurationToNormalSpeed; }
  void SetLerpDurationToNormalSpeed(float value);
  float LerpSpeedSlow() const { return lerpSpeedSlow; }
  void SetLerpSpeedSlow(float value);
  float LerpSpeed() const { return lerpSpeed; }
  void SetLerpSpeed(float value);
  float MinSpeedMultiplier() const { return minSpeedMultiplier; }
  void SetMinSpeedMultiplier(float value);
  float MaxSpeedMultiplier() const { return maxSpeedMultiplier; }
  void SetMaxSpeedMultiplier(float value);
  float MinAngle() const { return minAngle; }
  void SetMinAngle(float value);
  float MaxAngle() const { return maxAngle; }
  void SetMaxAngle(float value);

  // "UI Control": All sets Numbers, EnableJoystickVisual and HUD to its value, in that order, and
  // tells the panel that each of them changed.
  bool All() const { return all; }
  void SetAll(bool value);
  bool HUD() const { return hud; }
  void SetHUD(bool value);
  bool Numbers() const { return numbers; }
  void SetNumbers(bool value);

 private:
  static inline std::shared_ptr<DebugOptions> current_;

  int joystickMode = 2;
  bool srpBatcher = true;
  bool lightweightShader = false;
  int level = 0;
  int upgrade = 0;
  bool all = true;
  bool hud = true;
  bool numbers = true;
};

}  // namespace game

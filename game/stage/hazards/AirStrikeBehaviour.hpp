#pragma once

#include "engine/async/Task.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace engine {
class ImpulseSource;
}

namespace game {

class AirStrikeDamageArea;
class SnakePath;
class SnakeController;

// The stage's one-shot air strike: watches how far the snake has crawled to raise or lower the
// offer (with hysteresis), and launches a strike that sweeps a damage volume across the scene.
class AirStrikeBehaviour : public Singleton<AirStrikeBehaviour> {
 public:
  int level = 2;
  int limitPerStage = 1;
  float damageMultiplier = 0.5f;
  float impulseForce = 1;
  engine::TemplateRef effect;
  COILFIRE_FIELDS(AirStrikeBehaviour, level, limitPerStage, damageMultiplier, impulseForce, effect)

  static constexpr float kWindUpSeconds = 2;
  static constexpr float kSweepSeconds = 3;

  engine::Ref<AirStrikeDamageArea> damageArea;
  engine::Ref<engine::ImpulseSource> impulse;

  bool OfferEnabled() const { return offerEnabled_; }
  bool LevelReached() const;
  int CountAirStrike() const { return countAirStrike; }
  bool IsStriking() const { return striking_; }
  void EnableCheck() { canCheck = true; }
  void DisableCheck() { canCheck = false; }

  // One strike, fire and forget; ignored (logged) while a strike is under way.
  void LaunchAirAttack();

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Initialise();
  engine::Task<void> StrikeAsync();

  bool offerEnabled_ = false;
  engine::Ref<SnakePath> snakePath;
  // The motor is read through its snake, which outlives it.
  engine::Ref<SnakeController> snake_;
  int countAirStrike = 0;
  bool canCheck = false;
  bool striking_ = false;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/data/onboarding/Onboarding.hpp"

namespace engine {
class Image;
}

namespace game {

class Onboarding;
class OnboardingStep;
class UIFeatureUnlockPopup;

// Runs the tutorials of its scene: once the feature announcements are over it starts the most
// urgent tutorial that may start, walks its steps and marks it completed after the last one.
// While one runs, the full-screen blocker catches every tap.
class OnboardingController : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> panelBlocker;
  engine::Ref<UIFeatureUnlockPopup> uIFeatureUnlockPopup;
  std::vector<engine::AssetRef<Onboarding>> onboardings;
  COILFIRE_FIELDS(OnboardingController, onboardings)

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void StartOnboarding();
  void RestartCurrentOnboarding();

  Onboarding* ActiveOnboarding() const { return activeOnboarding.Get(); }
  int CurrentStepIndex() const { return currentStepIndex; }
  bool IsRunning() const { return ActiveOnboarding() != nullptr; }
  // The tutorials of this scene load have had their chance to start (or never will).
  bool StartChecked() const { return startChecked_; }
  // The button the running step waits for, when it waits for one.
  engine::GameObject* CurrentButton() const;

 private:
  void ActivateStep(int index);
  engine::Routine WaitForConditionsToComplete(OnboardingStep* step);
  engine::Routine CheckFeatureUnlockAndStart();
  void EndOnboarding();
  // A step that cannot run ends the tutorial unfinished, its conditions cleaned up and the
  // blocker off: the player is never left behind it.
  void AbandonOnboarding(const char* reason);
  void SetBlocking(bool blocking);
  OnboardingStep* CurrentStep() const;

  engine::AssetRef<Onboarding> activeOnboarding;
  int currentStepIndex = 0;
  engine::RoutineHandle stepRoutine;
  bool startChecked_ = false;
};

}  // namespace game

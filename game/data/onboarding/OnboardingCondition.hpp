#pragma once

#include <string>

#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/ids/ObjectReference.hpp"

namespace engine {
class Button;
}
namespace Brightforge {
class ButtonBehaviour;
}

namespace game {

class ClickThroughPanel;
class GameEventSO;
class Onboarding;
class OnboardingStep;

// What a tutorial step waits for, or what lets a tutorial or a feature start. A step cleans its
// conditions up and initialises them when it starts; the start conditions of a tutorial or a
// feature are only asked.
class IOnboardingCondition {
 public:
  virtual ~IOnboardingCondition() = default;
  virtual void Initialize(OnboardingStep* step) = 0;
  virtual bool IsConditionMet() = 0;
  virtual void Cleanup() = 0;
};

class OnboardingCondition : public IOnboardingCondition {
 public:
  std::string description;  // the designer's label
  COILFIRE_FIELDS(OnboardingCondition, description)

  void Initialize(OnboardingStep*) override {}
  void Cleanup() override {}
};

// Met once the step's button was pressed after the step started; one tap inside the button gets
// through the tutorial's blocker.
class ButtonClickCondition : public OnboardingCondition {
 public:
  ObjectReference panelReference;  // the object carrying the blocker's ClickThroughPanel
  bool isButtonClicked = false;
  COILFIRE_FIELDS_DERIVED(ButtonClickCondition, OnboardingCondition, panelReference)

  ~ButtonClickCondition() override;
  void Initialize(OnboardingStep* step) override;
  bool IsConditionMet() override { return isButtonClicked; }
  void Cleanup() override;

  // The step's button reference (empty before the first initialisation).
  const ObjectReference* ButtonReference() const;
  OnboardingStep* Step() const;

 private:
  void OnButtonClick() { isButtonClicked = true; }
  void AddListener(OnboardingStep* s);
  void RemoveListener();

  engine::AssetRef<OnboardingStep> step;
  // The buttons the listener went on, so that it comes off exactly those.
  engine::Ref<engine::Button> listenedButton_;
  engine::Ref<Brightforge::ButtonBehaviour> listenedBehaviour_;
  engine::Ref<ClickThroughPanel> panel_;
};

class OnboardingCompletedCondition : public OnboardingCondition {
 public:
  engine::AssetRef<Onboarding> onboardingToCheck;
  COILFIRE_FIELDS_DERIVED(OnboardingCompletedCondition, OnboardingCondition, onboardingToCheck)

  bool IsConditionMet() override;
};

class SettingKeyCondition : public OnboardingCondition {
 public:
  enum class ComparisonType { False = 0, True = 1 };
  std::string settingKey;
  ComparisonType equalTo = ComparisonType::True;
  COILFIRE_FIELDS_DERIVED(SettingKeyCondition, OnboardingCondition, settingKey, equalTo)

  bool IsConditionMet() override;
};
COILFIRE_ENUM_NAMES(SettingKeyCondition::ComparisonType, False, True)

// Compares the 1-based current stage with stageLevel.
class StageRequiredCondition : public OnboardingCondition {
 public:
  enum class ComparisonType { GreaterThan = 0, LessThan = 1, EqualTo = 2 };
  ComparisonType Comparison = ComparisonType::GreaterThan;
  int stageLevel = 0;
  COILFIRE_FIELDS_DERIVED(StageRequiredCondition, OnboardingCondition, Comparison, stageLevel)

  bool IsConditionMet() override;
  // The stage was passed: stageLevel is below the 1-based current stage.
  bool IsGreater() const;
  static int CurrentStage();
};
COILFIRE_ENUM_NAMES(StageRequiredCondition::ComparisonType, GreaterThan, LessThan, EqualTo)

// Counts the scaled time of the askings that reach it.
class TimeWaitCondition : public OnboardingCondition {
 public:
  float timeToWait = 5;
  float timer = 0;
  COILFIRE_FIELDS_DERIVED(TimeWaitCondition, OnboardingCondition, timeToWait)

  bool IsConditionMet() override;
  void Cleanup() override { timer = 0; }
};

// Met by a raise of its channel after the step started.
class WaitForGameEventCondition : public OnboardingCondition {
 public:
  engine::AssetRef<GameEventSO> TargetEvent;
  bool isConditionMet = false;
  COILFIRE_FIELDS_DERIVED(WaitForGameEventCondition, OnboardingCondition, TargetEvent)

  ~WaitForGameEventCondition() override;
  void Initialize(OnboardingStep* step) override;
  bool IsConditionMet() override { return isConditionMet; }
  void Cleanup() override;
  void OnEventRaised() { isConditionMet = true; }

 private:
  bool registered_ = false;
};

}  // namespace game

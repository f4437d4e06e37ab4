#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorControllerAsset.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

struct AnimatorStateInfo {
  std::string name;          // empty when there is no state
  float length = 0;          // seconds one pass takes at the state's own speed
  float normalizedTime = 0;  // passes so far: the integer part counts loops, and a
                             // non-looping state keeps counting past 1 at its end
  float speed = 1;
  bool loop = false;
  // The short name or "Base Layer.<name>".
  bool IsName(std::string_view stateName) const;
};

struct AnimatorTransitionInfo {
  bool active = false;
  std::string from, to;
  float normalizedTime = 0;  // progress of the cross-fade, 0..1
  float duration = 0;        // seconds
};

// A component that receives the animation events of animators on its object.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  // Returns whether it has a method of that name.
  virtual bool OnAnimationEvent(const std::string& functionName, int argument) = 0;
};

// Runs a state machine (one layer). Time advances once a frame after Update and the routines
// (FramePhase::Tweens), on scaled time, times speed. A trigger or bool set during a frame is
// looked at in that frame's advance, so the current state changes only after it.
class Animator : public Behaviour {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1;
  // Whether re-enabling keeps the state; otherwise it returns to the default state.
  bool keepAnimatorStateOnDisable = false;
  // A controller asset named in data; installed when the animator wakes without a controller.
  AssetRef<AnimatorControllerAsset> controller;
  COILFIRE_FIELDS(Animator, speed, keepAnimatorStateOnDisable, controller)

  const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Installs a controller: parameters take their defaults and the default state starts. An
  // override of the graph already running keeps the state and the parameters.
  void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);
  bool hasController() const { return controller_ != nullptr; }

  // --- parameters (an unknown name or a wrong type is warned about once per name) ---
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // --- states ---
  // Jumps to the state now, cancelling any cross-fade. kKeepTime keeps the place when already
  // in that state and starts from 0 otherwise.
  void Play(std::string_view stateName, float normalizedTime = kKeepTime);
  // Fades to the state over duration seconds, starting it at normalizedTime (0 by default).
  void CrossFade(std::string_view stateName, float duration, float normalizedTime = 0);
  bool HasState(std::string_view stateName) const;
  // Only layer 0 exists; asking for another is warned about and answered with nothing.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Back to the default state with every parameter at its default.
  void Rebind();

  // --- events ---
  // A handler for events calling functionName, besides the IAnimationEventReceiver components.
  [[nodiscard]] Subscription AddEventHandler(const std::string& functionName, std::function<void(int)> handler);
  // Raised for every event fired, before it is delivered.
  Event<const AnimationEvent&> eventFired;

  // One step of the state machine (the animator service calls it once a frame).
  void Advance(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void InstallNamedController();
  struct Playback {
    int state = -1;
    double time = 0;  // seconds into the clip, not wrapped (double: loops can run for hours)
  };
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  const AnimatorController* Graph() const { return controller_ ? &controller_->graph() : nullptr; }
  const AnimatorState* StateOf(const Playback& p) const;
  const AnimationClip* ClipOf(const Playback& p) const;
  // The speed of the playback's state (one StateOf found), its parameter applied.
  float StateSpeed(const Playback& p) const;
  AnimatorStateInfo InfoOf(const Playback& p) const;
  float Normalized(const Playback& p) const;
  // Parameter index of the given type, or -1 after warning (once per name).
  int Param(std::string_view name, AnimatorParameterType type, const char* what) const;
  bool LayerOk(int layer, const char* what) const;
  void WarnOnce(const std::string& key, const std::string& message) const;
  bool ConditionsHold(const AnimatorTransition& t, const std::vector<int>& parameters) const;
  bool ExitTimeReached(const AnimatorTransition& t, float before, float after, bool loop) const;
  // Checks the transitions and starts the first that fires.
  void EvaluateTransitions(float normalizedBefore, float normalizedAfter);
  void StartTransition(int state, float duration, float offset);
  void EnterState(int state, float normalizedTime);
  // Advances a playback and fires its events; false when the animator was changed or destroyed by
  // an event.
  bool AdvancePlayback(Playback& p, float deltaTime);
  void DeliverEvent(const AnimationEvent& e);
  void ResetParameters();

  std::shared_ptr<const RuntimeAnimatorController> controller_;
  std::vector<Value> values_;
  // A parameter about to be written: every write bumps valuesVersion_.
  Value& Written(int i) {
    ++valuesVersion_;
    return values_[static_cast<std::size_t>(i)];
  }
  std::uint64_t valuesVersion_ = 0;
  // The state and parameter values with which the transitions last fired nothing, in a state
  // where none waits on the time: until one of them changes, none can fire.
  struct Quiet {
    int state = -1;  // none yet
    std::uint64_t version = 0;
  } quiet_;
  Playback current_;
  Playback next_;  // state >= 0 while cross-fading
  float fadeTime_ = 0, fadeDuration_ = 0;
  unsigned long generation_ = 0;  // bumps on every change of state, to stop stale event walks
  bool wasDisabled_ = false;
  mutable std::set<std::string> warned_;
  std::map<std::string, std::shared_ptr<Event<int>>> handlers_;
};

}  // namespace engine

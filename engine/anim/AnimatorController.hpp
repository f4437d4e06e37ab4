#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// Calls the method functionName with intParameter on the animator's object when the clip
// passes time (seconds into the clip).
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  int intParameter = 0;
};

// What a state plays: headless only its length, looping and events matter.
struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying speed, when set
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// If: trigger set or bool true; IfNot: bool false; Greater/Less: float or int against threshold;
// Equals/NotEqual: int against threshold.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr std::string_view kAnyState = "Any";
  std::string from;  // a state name or "Any"
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;               // normalised time of the source state
  float duration = 0;               // cross-fade seconds
  float offset = 0;                 // normalised time the destination starts at
  bool canTransitionToSelf = true;  // for "Any" transitions
};

class AnimatorController;

// What an Animator runs: a controller, or an override controller that swaps some of its clips.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  virtual const AnimatorController& graph() const = 0;
  // The clip a state plays under this controller.
  virtual const AnimationClip& ClipOf(const AnimatorState& state) const = 0;
  virtual const std::string& name() const = 0;
};

// A state machine from data: parameters, states with clips, transitions.
class AnimatorController final : public RuntimeAnimatorController {
 public:
  std::string controllerName;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorTransition> transitions;

  const AnimatorController& graph() const override { return *this; }
  const AnimationClip& ClipOf(const AnimatorState& state) const override { return state.clip; }
  const std::string& name() const override { return controllerName; }

  int FindState(std::string_view stateName) const;  // -1 when absent
  int FindParameter(std::string_view parameterName) const;
  int DefaultStateIndex() const;

  // The names the transitions and states give, resolved to indices once, on first use, so that a
  // running animator compares no strings: a controller is not changed once an animator runs it.
  struct ResolvedTransition {
    int index = 0;                // in transitions
    int to = -1;                  // state index, -1 when absent
    std::vector<int> parameters;  // one per condition, -1 when absent
  };
  struct Resolved {
    std::vector<ResolvedTransition> any;                     // from "Any", in order
    std::vector<std::vector<ResolvedTransition>> fromState;  // per state, those from it, in order
    std::vector<int> speedParameter;                         // per state, -1 when none
    std::vector<char> timed;  // per state: a transition it may take waits on the exit time
  };
  const Resolved& resolved() const;

  // The JSON form:
  //   {"name", "parameters": [{"name", "type": "trigger|bool|float|int", "default"}],
  //    "states": [{"name", "length", "loop", "speed", "speedParameter", "clip",
  //                "events": [{"time", "function", "int"}]}],
  //    "defaultState",
  //    "transitions": [{"from": state or "Any", "to", "exitTime", "duration", "offset",
  //                     "canTransitionToSelf",
  //                     "conditions": [{"trigger": p} | {"bool": p, "value": true|false} |
  //                                    {"float": p, "greater"|"less": x} |
  //                                    {"int": p, "equals"|"notEquals"|"greater"|"less": n}]}]}
  // Throws std::runtime_error naming the bad field.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j);
  // Reads a file; reports a bad one and returns null.
  static std::shared_ptr<AnimatorController> Load(const std::string& path);

  // Controllers by name, for data that names them.
  static void Register(std::shared_ptr<const AnimatorController> controller);
  static std::shared_ptr<const AnimatorController> Find(const std::string& name);

 private:
  static std::map<std::string, std::shared_ptr<const AnimatorController>>& Table();
  // A copy starts without it: the copy may be changed before its first use.
  struct ResolvedCache {
    ResolvedCache() = default;
    ResolvedCache(const ResolvedCache&) {}
    ResolvedCache& operator=(const ResolvedCache&) {
      value.reset();
      return *this;
    }
    std::unique_ptr<Resolved> value;
  };
  mutable ResolvedCache resolved_;
};

// Runs another controller's state machine with some clips replaced, found by the clip name the
// state machine gives (a state without a named clip has a clip named after the state).
class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

  void SetClip(const std::string& originalClip, AnimationClip replacement);
  void ClearClip(const std::string& originalClip) { overrides_.erase(originalClip); }
  const AnimationClip* GetOverride(const std::string& originalClip) const;
  const std::shared_ptr<const RuntimeAnimatorController>& baseController() const { return base_; }
  int overridesCount() const { return static_cast<int>(overrides_.size()); }

  const AnimatorController& graph() const override;
  const AnimationClip& ClipOf(const AnimatorState& state) const override;
  const std::string& name() const override;

 private:
  std::shared_ptr<const RuntimeAnimatorController> base_;
  std::map<std::string, AnimationClip> overrides_;
};

}  // namespace engine

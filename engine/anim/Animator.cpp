/*
 * Plays a state machine of one layer over a controller graph. A playback is a state index with a
 * clip time: current_ always exists, and next_ is in use only during a cross-fade. Advance moves
 * the playbacks, fires the clip events they pass and, when no fade is running, tests the
 * transitions against the parameters. Events run outside code that may switch the state or destroy
 * the animator, so the code around them checks a reference to itself and generation_ before going
 * on. Parameter writes raise valuesVersion_, which lets transition checks be skipped while nothing
 * has changed.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {
// Lower limit for a clip length used as a divisor, so a clip of length zero does not divide by
// zero.
constexpr float kMinLength = 1e-4f;
// More passes than this in one frame (a huge step on a tiny looping clip) fire once each.
constexpr int kMaxPassesPerFrame = 8;

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  // Without this, the info of "no state" would match an empty name.
  if (name.empty()) return false;
  constexpr std::string_view kLayer = "Base Layer.";
  if (stateName.starts_with(kLayer)) stateName.remove_prefix(kLayer.size());
  return stateName == name;
}

// --- controller ---

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller) {
  // State and parameter indexes belong to the graph, so they stay valid only when both controllers
  // share the same graph object, compared by address.
  if (controller && controller_ && &controller->graph() == &controller_->graph()) {
    controller_ = std::move(controller);  // same state machine, other clips: keep going
    return;
  }
  controller_ = std::move(controller);
  ResetParameters();
  const AnimatorController* g = Graph();
  EnterState(g ? g->DefaultStateIndex() : -1, 0);
}

// Values are stored in the order of the graph's parameters, so one index serves both lists. The
// version is raised here too, which ends any quiet period noted for the old values.
void Animator::ResetParameters() {
  ++valuesVersion_;
  values_.clear();
  if (const AnimatorController* g = Graph()) {
    for (const AnimatorParameter& p : g->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  }
}

void Animator::Rebind() {
  ResetParameters();
  const AnimatorController* g = Graph();
  EnterState(g ? g->DefaultStateIndex() : -1, 0);
}

// --- parameters ---

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  // insert reports whether the key is new, so each key logs once in the animator's life. Keys that
  // are not parameter names start with "#" to keep them apart.
  if (warned_.insert(key).second) Log::Warning(message);
}

// Checks for a controller, then the name, then the type. An unknown name and a wrong type share
// the same key, so a name that has warned for one stays silent for the other.
int Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) const {
  const AnimatorController* g = Graph();
  if (!g) {
    WarnOnce("#controller", Log::Join("Animator on \"", gameObject().name(), "\" has no controller; ", what, "(\"",
                                      name, "\") does nothing"));
    return -1;
  }
  const int i = g->FindParameter(name);
  if (i < 0) {
    WarnOnce(std::string(name), Log::Join("Animator on \"", gameObject().name(), "\": parameter \"", name,
                                          "\" does not exist in controller \"", g->controllerName, "\""));
    return -1;
  }
  const AnimatorParameterType actual = g->parameters[static_cast<std::size_t>(i)].type;
  if (actual != type) {
    WarnOnce(std::string(name), Log::Join("Animator on \"", gameObject().name(), "\": parameter \"", name, "\" is a ",
                                          TypeName(actual), ", not a ", TypeName(type), "; use the matching setter"));
    return -1;
  }
  return i;
}

// The trigger stays set until a transition uses it up, ResetTrigger clears it or the parameters
// are reset.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) Written(i).b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) Written(i).b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Trigger, "IsTriggerSet");
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) Written(i).b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) Written(i).f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) Written(i).i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
bool Animator::HasParameter(std::string_view name) const {
  const AnimatorController* g = Graph();
  return g && g->FindParameter(name) >= 0;
}

// --- states ---

const AnimatorState* Animator::StateOf(const Playback& p) const {
  // Covers a missing controller, the index -1 for "no state" and an index beyond the graph's
  // states.
  const AnimatorController* g = Graph();
  if (!g || p.state < 0 || p.state >= static_cast<int>(g->states.size())) return nullptr;
  return &g->states[static_cast<std::size_t>(p.state)];
}

const AnimationClip* Animator::ClipOf(const Playback& p) const {
  const AnimatorState* s = StateOf(p);
  // Asks the controller, not the graph, because an override keeps the graph but brings other
  // clips.
  return s ? &controller_->ClipOf(*s) : nullptr;
}

// The caller must have checked that the state exists; nothing is tested here. A state speed of 2
// with a parameter at 0.5 gives 1. A speed parameter that was not found leaves the state's own
// speed.
float Animator::StateSpeed(const Playback& p) const {
  const AnimatorController* g = Graph();
  const AnimatorState& s = g->states[static_cast<std::size_t>(p.state)];
  float v = s.speed;
  if (!s.speedParameter.empty()) {
    const int i = g->resolved().speedParameter[static_cast<std::size_t>(p.state)];
    if (i >= 0) v *= values_[static_cast<std::size_t>(i)].f;
  }
  return v;
}

float Animator::Normalized(const Playback& p) const {
  const AnimationClip* c = ClipOf(p);
  if (!c) return 0;
  // Time is not wrapped, so 3 seconds into a 2-second clip gives 1.5: one full pass and half of
  // the next.
  return static_cast<float>(p.time / std::max(c->length, kMinLength));
}

AnimatorStateInfo Animator::InfoOf(const Playback& p) const {
  AnimatorStateInfo info;
  const AnimatorState* s = StateOf(p);
  if (!s) return info;
  const AnimationClip& clip = controller_->ClipOf(*s);
  const float speed = StateSpeed(p);
  const float rate = std::fabs(speed);
  info.name = s->name;
  info.speed = speed;
  // A 2-second clip at speed -2 or 2 reports 1 second. At speed 0 the plain clip length stands in,
  // avoiding a division by zero.
  info.length = rate > 0 ? clip.length / rate : clip.length;
  info.normalizedTime = Normalized(p);
  info.loop = clip.loop;
  return info;
}

bool Animator::LayerOk(int layer, const char* what) const {
  if (layer == 0) return true;
  WarnOnce(Log::Join("#layer", layer), Log::Join("Animator on \"", gameObject().name(), "\": ", what,
                                                 " asked for layer ", layer, "; only layer 0 exists"));
  return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  return LayerOk(layer, "GetCurrentAnimatorStateInfo") ? InfoOf(current_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  return LayerOk(layer, "GetNextAnimatorStateInfo") ? InfoOf(next_) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  AnimatorTransitionInfo info;
  // A next_ state of -1 means no fade is running, and the inactive default is returned.
  if (!LayerOk(layer, "GetAnimatorTransitionInfo") || next_.state < 0) return info;
  info.active = true;
  info.from = StateOf(current_) ? StateOf(current_)->name : std::string();
  info.to = StateOf(next_)->name;
  info.duration = fadeDuration_;
  // Capped at 1; 0.1 seconds into a 0.4-second fade gives 0.25.
  info.normalizedTime = fadeDuration_ > 0 ? std::min(1.0f, fadeTime_ / fadeDuration_) : 1.0f;
  return info;
}

bool Animator::IsInTransition(int layer) const { return LayerOk(layer, "IsInTransition") && next_.state >= 0; }

bool Animator::HasState(std::string_view stateName) const {
  const AnimatorController* g = Graph();
  return g && g->FindState(stateName) >= 0;
}

// Switches at once and drops any fade. normalizedTime counts passes, so 0.5 in a 2-second clip
// starts at 1 second, and negative values start at 0. The new generation_ stops an event walk that
// was under way.
void Animator::EnterState(int state, float normalizedTime) {
  current_ = {state, 0};
  if (const AnimationClip* c = ClipOf(current_)) current_.time = std::max(0.0f, normalizedTime) * c->length;
  next_ = {};
  fadeTime_ = fadeDuration_ = 0;
  ++generation_;
}

void Animator::StartTransition(int state, float duration, float offset) {
  // With no fade time, or no state to fade from, the target is entered directly.
  if (duration <= 0 || current_.state < 0) {
    EnterState(state, offset);
    return;
  }
  // A fade already running is replaced: its target is dropped while current_ stays as the side
  // faded from.
  next_ = {state, 0};
  if (const AnimationClip* c = ClipOf(next_)) next_.time = std::max(0.0f, offset) * c->length;
  fadeTime_ = 0;
  fadeDuration_ = duration;
  ++generation_;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const AnimatorController* g = Graph();
  const int i = g ? g->FindState(stateName) : -1;
  if (i < 0) {
    WarnOnce(Log::Join("#state:", stateName), Log::Join("Animator on \"", gameObject().name(), "\": Play(\"", stateName,
                                                        "\") names no state", g ? "" : " (there is no controller)"));
    return;
  }
  if (normalizedTime == kKeepTime) {
    if (next_.state == i) {
      // The fade's target keeps the time it has reached instead of starting over.
      current_ = next_;  // finish the fade at once
      next_ = {};
      fadeTime_ = fadeDuration_ = 0;
      ++generation_;
      return;
    }
    if (current_.state == i) {
      next_ = {};
      fadeTime_ = fadeDuration_ = 0;
      return;
    }
    normalizedTime = 0;
  }
  EnterState(i, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float duration, float normalizedTime) {
  const AnimatorController* g = Graph();
  const int i = g ? g->FindState(stateName) : -1;
  if (i < 0) {
    WarnOnce(Log::Join("#state:", stateName),
             Log::Join("Animator on \"", gameObject().name(), "\": CrossFade(\"", stateName, "\") names no state",
                       g ? "" : " (there is no controller)"));
    return;
  }
  // Fading to the state already playing is allowed and starts a second playback of it at
  // normalizedTime.
  StartTransition(i, duration, normalizedTime);
}

// --- transitions ---

bool Animator::ConditionsHold(const AnimatorTransition& t, const std::vector<int>& parameters) const {
  const AnimatorController* g = Graph();
  // All conditions must hold, so a transition without any passes. parameters[k] is the index
  // already looked up for conditions[k].
  for (std::size_t k = 0; k < t.conditions.size(); ++k) {
    const AnimatorCondition& c = t.conditions[k];
    const int i = parameters[k];
    // A condition on a parameter the graph does not have can't be met, so its transition never
    // fires.
    if (i < 0) return false;
    const Value& v = values_[static_cast<std::size_t>(i)];
    const AnimatorParameterType type = g->parameters[static_cast<std::size_t>(i)].type;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // The threshold is a float and is rounded to the nearest whole number: 2.6 compares as 3.
        ok = v.i == static_cast<int>(std::lround(c.threshold));
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, float before, float after, bool loop) const {
  if (!t.hasExitTime) return true;
  // Here the exit time is a point reached once: from then on the test holds in every step, so a
  // condition met later can still fire the transition.
  if (!loop || t.exitTime >= 1) return after >= t.exitTime;
  // A looping state offers an exit time below 1 once per pass, as the time goes by it.
  return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
}

void Animator::EvaluateTransitions(float normalizedBefore, float normalizedAfter) {
  const AnimatorController* g = Graph();
  const AnimatorState* current = StateOf(current_);
  if (!g || !current) return;
  const AnimationClip* clip = ClipOf(current_);
  const bool loop = clip && clip->loop;
  const AnimatorController::Resolved& resolved = g->resolved();
  // Nothing fired last time, in this state, with these parameter values and no transition waiting
  // on the time: nothing can fire now either.
  if (quiet_.state == current_.state && quiet_.version == valuesVersion_) return;
  // Tests one transition and starts it if it passes. Returning true ends the search, so at most
  // one fires in a step.
  auto consider = [&](const AnimatorController::ResolvedTransition& r) {
    const AnimatorTransition& t = g->transitions[static_cast<std::size_t>(r.index)];
    // The target state was not found in the graph.
    if (r.to < 0) return false;
    // Otherwise an any-state transition whose conditions stay true would restart its own target
    // again and again.
    if (t.from == AnimatorTransition::kAnyState && !t.canTransitionToSelf && r.to == current_.state) return false;
    if (!ConditionsHold(t, r.parameters) || !ExitTimeReached(t, normalizedBefore, normalizedAfter, loop)) return false;
    // Reached only when the whole transition passes, so one that fails leaves its triggers set for
    // others.
    for (const int i : r.parameters) {
      if (g->parameters[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
        Written(i).b = false;  // a trigger is used up by the transition it fires
    }
    StartTransition(r.to, t.duration, t.offset);
    return true;
  };
  // Transitions from any state come before the state's own, and within each list the first match
  // wins.
  for (const AnimatorController::ResolvedTransition& r : resolved.any)
    if (consider(r)) return;
  for (const AnimatorController::ResolvedTransition& r : resolved.fromState[static_cast<std::size_t>(current_.state)])
    if (consider(r)) return;
  // States with a transition waiting on time are never marked quiet, since time alone can make it
  // fire with no parameter written.
  if (!resolved.timed[static_cast<std::size_t>(current_.state)]) quiet_ = {current_.state, valuesVersion_};
}

// --- time and events ---

bool Animator::AdvancePlayback(Playback& p, float deltaTime) {
  const AnimatorState* s = StateOf(p);
  const AnimationClip* clip = ClipOf(p);
  if (!s || !clip) return true;
  // Negative speeds count as 0: a playback stands still and never runs backwards.
  const double step = static_cast<double>(deltaTime) * std::max(0.0f, StateSpeed(p));
  const double t0 = p.time, t1 = t0 + step;
  // Stored before events go out, so handlers see the new time and a Play made by one of them is
  // not overwritten afterwards.
  p.time = t1;
  if (clip->events.empty() || step <= 0) return true;

  struct Due {
    double at;
    AnimationEvent event;
  };
  // Events are copied and gathered before any is delivered, because a handler may install another
  // controller and release this clip.
  std::vector<Due> due;
  const double length = std::max(clip->length, kMinLength);
  for (const AnimationEvent& e : clip->events) {
    if (clip->loop) {
      // An event placed exactly at the clip's end wraps to 0 and fires at the start of each pass.
      const double at = std::fmod(static_cast<double>(e.time), length);
      // Finds the passes k with at + k * length in [t0, t1). With length 1, an event at 0.25 and a
      // step from 0.9 to 2.3, first is 1 and last is 2, so it is due at 1.25 and 2.25. Leaving out
      // t1 keeps the next step from missing or repeating an event on the border.
      const double first = std::max(0.0, std::ceil((t0 - at) / length));
      const double last = std::ceil((t1 - at) / length) - 1;
      for (double k = first; k <= last && k < first + kMaxPassesPerFrame; ++k) due.push_back({at + k * length, e});
    } else if (t0 <= e.time && e.time < t1) {
      due.push_back({e.time, e});
    }
  }
  if (due.empty()) return true;
  // The list was filled event by event, so it needs sorting by time. The stable sort keeps the
  // clip's order for events at the same moment.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  const Ref<Animator> self(this);
  const auto generation = generation_;
  for (const Due& d : due) {
    DeliverEvent(d.event);
    // The reference is tested first, since no member may be read once the animator is destroyed.
    // False tells Advance to leave the rest of the step alone.
    if (!self || generation_ != generation || !isActiveAndEnabled()) return false;
  }
  return true;
}

// Delivers in a fixed order: eventFired, handlers added by name, then components on the object.
// Each call may destroy the animator, so the reference is tested after each one.
void Animator::DeliverEvent(const AnimationEvent& e) {
  const Ref<Animator> self(this);
  eventFired.Raise(e);
  if (!self) return;
  bool handled = false;
  // An entry whose handlers have all gone does not count as handling the event.
  if (auto it = handlers_.find(e.functionName); it != handlers_.end() && !it->second->Empty()) {
    const std::shared_ptr<Event<int>> handlers = it->second;  // a handler may drop the entry
    handlers->Raise(e.intParameter);
    handled = true;
    if (!self) return;
  }
  // Held as references because one receiver may destroy another before its turn.
  std::vector<Ref<IAnimationEventReceiver>> receivers;
  for (IAnimationEventReceiver* r : gameObject().GetComponents<IAnimationEventReceiver>()) receivers.emplace_back(r);
  for (const auto& r : receivers) {
    // The call stands left of the ||, so later receivers still get the event after one has handled
    // it.
    if (IAnimationEventReceiver* receiver = r.Get())
      handled = receiver->OnAnimationEvent(e.functionName, e.intParameter) || handled;
    if (!self) return;
  }
  if (!handled)
    WarnOnce("#event:" + e.functionName, Log::Join("Animator on \"", gameObject().name(), "\": animation event \"",
                                                   e.functionName, "\" has no receiver on the object"));
}

Subscription Animator::AddEventHandler(const std::string& functionName, std::function<void(int)> handler) {
  // Handlers for the same function name share one event, created when the first is added.
  auto& slot = handlers_[functionName];
  if (!slot) slot = std::make_shared<Event<int>>();
  return slot->Subscribe(std::move(handler));
}

void Animator::Advance(float deltaTime) {
  if (!controller_ || current_.state < 0) return;
  const float step = std::max(0.0f, deltaTime * speed);
  // Taken before the time moves; exit times are judged by the stretch between this value and the
  // one after.
  const float before = Normalized(current_);
  if (!AdvancePlayback(current_, step)) return;
  if (next_.state >= 0) {
    // While fading nothing else is looked at; a trigger set meanwhile waits for the fade's end.
    if (!AdvancePlayback(next_, step)) return;
    fadeTime_ += step;
    // fadeTime_ grows by the step already scaled by speed, so a 0.5-second fade at speed 2 ends
    // after 0.25 seconds.
    if (fadeTime_ >= fadeDuration_) {
      // The target carries on from the time it built up during the fade.
      current_ = next_;
      next_ = {};
      fadeTime_ = fadeDuration_ = 0;
    }
    return;
  }
  EvaluateTransitions(before, Normalized(current_));
}

// --- life ---

void Animator::InstallNamedController() {
  // A controller already installed wins over the one named in data, so calling this from both
  // Awake and OnEnable is harmless.
  if (controller_ || !controller) return;
  if (auto c = controller->Get()) SetRuntimeAnimatorController(c);
}

void Animator::Awake() { InstallNamedController(); }

void Animator::OnEnable() {
  InstallNamedController();
  world().Service<AnimatorSystem>().Register(*this);
  // Only a re-enable goes back to the default state; a state chosen before the first enable is
  // kept. The parameters keep their values in both cases.
  if (wasDisabled_ && !keepAnimatorStateOnDisable && controller_) EnterState(Graph()->DefaultStateIndex(), 0);
  wasDisabled_ = false;
}

void Animator::OnDisable() {
  // The system is looked up and may be absent, in which case there is nothing to unregister from.
  if (auto* system = world().FindService<AnimatorSystem>()) system->Unregister(*this);
  wasDisabled_ = true;
}

void Animator::OnDestroy() {
  if (auto* system = world().FindService<AnimatorSystem>()) system->Unregister(*this);
}

}  // namespace engine

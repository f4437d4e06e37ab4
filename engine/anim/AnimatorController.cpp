/*
 * Builds animator state machines from JSON, checks them while reading, and resolves their names to
 * indices. FromJson drives small readers that check one field or object at a time and throw
 * through Fail, while Load turns such a throw into a logged error and a null result. resolved()
 * builds its index tables on the first call and keeps them, so the graph must be complete by then.
 * An override controller stores only replacement clips and asks its base for everything else.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

using nlohmann::json;

// Callers extend where on the way down, so the message carries the full path, as in: animator
// controller "Hero" state "Run": "length" must be above 0 seconds. Being noreturn lets a caller go
// on after a failed check without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

std::string Text(const json& j, const char* key, const std::string& where, bool required) {
  // Only an absent key counts as optional. One that is present with the wrong type, null included,
  // fails even when required is false.
  if (!j.contains(key)) {
    if (required) Fail(where, std::string("\"") + key + "\" (text) is missing");
    return {};
  }
  if (!j.at(key).is_string()) Fail(where, std::string("\"") + key + "\" must be a text");
  return j.at(key).get<std::string>();
}

float Number(const json& j, const char* key, float fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
  return j.at(key).get<float>();
}

bool Flag(const json& j, const char* key, bool fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
  return j.at(key).get<bool>();
}

const json& List(const json& j, const char* key, const std::string& where) {
  // Static because the function returns a reference, which must outlive the call when the key is
  // absent.
  static const json kEmpty = json::array();
  if (!j.contains(key)) return kEmpty;
  if (!j.at(key).is_array()) Fail(where, std::string("\"") + key + "\" must be an array");
  return j.at(key);
}

AnimatorParameter ReadParameter(const json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "a parameter must be an object {\"name\", \"type\", \"default\"}");
  AnimatorParameter p;
  p.name = Text(j, "name", where, true);
  const std::string w = where + " \"" + p.name + "\"";
  const std::string type = Text(j, "type", w, true);
  if (type == "trigger") {
    // A "default" given for a trigger is left unread.
    p.type = AnimatorParameterType::Trigger;
  } else if (type == "bool") {
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = Flag(j, "default", false, w);
  } else if (type == "float") {
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = Number(j, "default", 0, w);
  } else if (type == "int") {
    p.type = AnimatorParameterType::Int;
    // Checked before value() reads it, since value() would quietly cut 2.5 down to 2.
    if (j.contains("default") && !j.at("default").is_number_integer()) Fail(w, "\"default\" must be a whole number");
    p.defaultInt = j.value("default", 0);
  } else {
    Fail(w, "\"type\" must be one of trigger, bool, float, int");
  }
  return p;
}

AnimatorState ReadState(const json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "a state must be an object {\"name\", \"length\", ...}");
  AnimatorState s;
  s.name = Text(j, "name", where, true);
  const std::string w = where + " \"" + s.name + "\"";
  s.clip.name = Text(j, "clip", w, false);
  // Override controllers look clips up by this name, so a state "Run" without a "clip" is replaced
  // through SetClip("Run", ...).
  if (s.clip.name.empty()) s.clip.name = s.name;
  s.clip.length = Number(j, "length", 1, w);
  if (s.clip.length <= 0) Fail(w, "\"length\" must be above 0 seconds");
  s.clip.loop = Flag(j, "loop", false, w);
  s.speed = Number(j, "speed", 1, w);
  s.speedParameter = Text(j, "speedParameter", w, false);
  for (const json& e : List(j, "events", w)) {
    if (!e.is_object()) Fail(w, "an event must be an object {\"time\", \"function\", \"int\"}");
    AnimationEvent ev;
    ev.time = Number(e, "time", 0, w + " event");
    ev.functionName = Text(e, "function", w + " event", true);
    if (e.contains("int") && !e.at("int").is_number_integer()) Fail(w + " event", "\"int\" must be a whole number");
    ev.intParameter = e.value("int", 0);
    // Both ends are allowed: with a length of 0.5, an event at 0.5 is kept and one at 0.6 is
    // rejected. The length must therefore be read before the events.
    if (ev.time < 0 || ev.time > s.clip.length)
      Fail(w + " event \"" + ev.functionName + "\"", "\"time\" must lie within the state's length");
    s.clip.events.push_back(ev);
  }
  // Clips keep their events in time order. The stable sort leaves events that share a time in the
  // order the file lists them.
  std::stable_sort(s.clip.events.begin(), s.clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return s;
}

// Takes the expected type from the first key present, in the order trigger, bool, float, int, then
// picks the mode, and last checks the name against c. The parameters of c must be loaded before
// this is called.
AnimatorCondition ReadCondition(const json& j, const AnimatorController& c, const std::string& where) {
  if (!j.is_object()) Fail(where, "a condition must be an object such as {\"trigger\": \"Attack\"}");
  AnimatorCondition cond;
  // Needs no initial value, because each branch below either assigns it or ends in Fail.
  AnimatorParameterType expected;
  if (j.contains("trigger")) {
    expected = AnimatorParameterType::Trigger;
    cond.parameter = Text(j, "trigger", where, true);
    cond.mode = AnimatorConditionMode::If;
  } else if (j.contains("bool")) {
    expected = AnimatorParameterType::Bool;
    cond.parameter = Text(j, "bool", where, true);
    // {"bool": "Grounded", "value": false} gives IfNot; without "value" the condition tests for
    // true.
    cond.mode = Flag(j, "value", true, where) ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
  } else if (j.contains("float") || j.contains("int")) {
    const bool isFloat = j.contains("float");
    expected = isFloat ? AnimatorParameterType::Float : AnimatorParameterType::Int;
    cond.parameter = Text(j, isFloat ? "float" : "int", where, true);
    // The first comparison found decides, so a condition that gives both "greater" and "less"
    // keeps only "greater".
    if (j.contains("greater")) {
      cond.mode = AnimatorConditionMode::Greater;
      cond.threshold = Number(j, "greater", 0, where);
    } else if (j.contains("less")) {
      cond.mode = AnimatorConditionMode::Less;
      cond.threshold = Number(j, "less", 0, where);
    } else if (!isFloat && j.contains("equals")) {
      // Equality is read for int parameters only; a float condition with just "equals" ends in the
      // Fail below.
      cond.mode = AnimatorConditionMode::Equals;
      cond.threshold = Number(j, "equals", 0, where);
    } else if (!isFloat && j.contains("notEquals")) {
      cond.mode = AnimatorConditionMode::NotEqual;
      cond.threshold = Number(j, "notEquals", 0, where);
    } else {
      Fail(where, isFloat ? "a float condition needs \"greater\" or \"less\""
                          : "an int condition needs \"equals\", \"notEquals\", \"greater\" or \"less\"");
    }
  } else {
    Fail(where, "a condition names a \"trigger\", \"bool\", \"float\" or \"int\" parameter");
  }
  const int p = c.FindParameter(cond.parameter);
  if (p < 0) Fail(where, "condition on unknown parameter \"" + cond.parameter + "\"");
  // Catches a key that contradicts the declaration, such as {"bool": "Speed"} where Speed was
  // declared as a float.
  if (c.parameters[static_cast<std::size_t>(p)].type != expected)
    Fail(where, "parameter \"" + cond.parameter + "\" has another type than the condition expects");
  return cond;
}

}  // namespace

// Returns the first match of a linear search; FromJson relies on that to spot duplicates.
int AnimatorController::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

// Builds the index tables once and returns the same object from then on. Later changes to states,
// parameters or transitions are not picked up, and the stored indices could then point at the
// wrong entries.
const AnimatorController::Resolved& AnimatorController::resolved() const {
  if (resolved_.value) return *resolved_.value;
  auto r = std::make_unique<Resolved>();
  r->fromState.resize(states.size());
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    ResolvedTransition rt;
    rt.index = static_cast<int>(i);
    rt.to = FindState(t.to);
    // A name that is not found still adds its -1, which keeps parameters[k] lined up with
    // conditions[k].
    for (const AnimatorCondition& c : t.conditions) rt.parameters.push_back(FindParameter(c.parameter));
    if (t.from == AnimatorTransition::kAnyState) r->any.push_back(rt);
    // With states Idle and Walk and a single transition Walk -> Idle, fromState[1] receives {index
    // 0, to 0} and fromState[0] stays empty.
    for (std::size_t s = 0; s < states.size(); ++s)
      if (t.from == states[s].name) r->fromState[s].push_back(rt);
  }
  for (const AnimatorState& s : states)
    r->speedParameter.push_back(s.speedParameter.empty() ? -1 : FindParameter(s.speedParameter));
  const auto timed = [&](const std::vector<ResolvedTransition>& list) {
    return std::any_of(list.begin(), list.end(), [&](const ResolvedTransition& t) {
      return transitions[static_cast<std::size_t>(t.index)].hasExitTime;
    });
  };
  // An "Any" transition with an exit time marks every state. If only Idle -> Walk has one, Idle
  // gets 1 and Walk gets 0.
  for (const auto& from : r->fromState) r->timed.push_back(timed(r->any) || timed(from) ? 1 : 0);
  // Stored only when complete, so an exception during the build leaves the cache empty and the
  // next call starts again.
  resolved_.value = std::move(r);
  return *resolved_.value;
}

int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  // FromJson rejects an unknown default state, so the fallback to 0 serves an empty name and
  // controllers filled in by hand.
  const int i = FindState(defaultState);
  return i >= 0 ? i : 0;
}

// Reads parameters, then states, then transitions, because the later parts are checked against
// names from the earlier ones. The first bad entry throws, so the caller gets a complete
// controller or none.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j) {
  if (!j.is_object()) throw std::runtime_error("an animator controller must be a JSON object");
  auto c = std::make_shared<AnimatorController>();
  c->controllerName = Text(j, "name", "animator controller", false);
  const std::string where = "animator controller \"" + c->controllerName + "\"";
  for (const json& p : List(j, "parameters", where)) {
    c->parameters.push_back(ReadParameter(p, where + " parameter"));
    // The search gives the first match, so a new entry that is not its own first match repeats an
    // earlier name. With "Speed" at index 0 and again at 2, it returns 0 instead of 2 and the read
    // fails.
    if (c->FindParameter(c->parameters.back().name) != static_cast<int>(c->parameters.size()) - 1)
      Fail(where, "parameter \"" + c->parameters.back().name + "\" is listed twice");
  }
  for (const json& s : List(j, "states", where)) {
    c->states.push_back(ReadState(s, where + " state"));
    if (c->FindState(c->states.back().name) != static_cast<int>(c->states.size()) - 1)
      Fail(where, "state \"" + c->states.back().name + "\" is listed twice");
  }
  if (c->states.empty()) Fail(where, "\"states\" needs at least one state");
  for (const AnimatorState& s : c->states)
    if (!s.speedParameter.empty()) {
      // This waits until all states are read, but needs only the parameters; a missing name and a
      // parameter of another type fail alike.
      const int p = c->FindParameter(s.speedParameter);
      if (p < 0 || c->parameters[static_cast<std::size_t>(p)].type != AnimatorParameterType::Float)
        Fail(where + " state \"" + s.name + "\"", "\"speedParameter\" must name a float parameter");
    }
  c->defaultState = Text(j, "defaultState", where, false);
  if (!c->defaultState.empty() && c->FindState(c->defaultState) < 0)
    Fail(where, "\"defaultState\" names no state: \"" + c->defaultState + "\"");
  for (const json& t : List(j, "transitions", where)) {
    if (!t.is_object()) Fail(where, "a transition must be an object {\"from\", \"to\", ...}");
    AnimatorTransition tr;
    tr.from = Text(t, "from", where + " transition", true);
    tr.to = Text(t, "to", where + " transition", true);
    const std::string w = where + " transition " + tr.from + " -> " + tr.to;
    if (tr.from != AnimatorTransition::kAnyState && c->FindState(tr.from) < 0) Fail(w, "\"from\" names no state");
    if (c->FindState(tr.to) < 0) Fail(w, "\"to\" names no state");
    // The presence of the key turns the exit time on, not its value, so "exitTime": 0 still counts
    // as having one.
    tr.hasExitTime = t.contains("exitTime");
    tr.exitTime = Number(t, "exitTime", 1, w);
    // A negative fade is raised to 0 instead of being rejected.
    tr.duration = std::max(0.0f, Number(t, "duration", 0, w));
    tr.offset = Number(t, "offset", 0, w);
    tr.canTransitionToSelf = Flag(t, "canTransitionToSelf", true, w);
    for (const json& cond : List(t, "conditions", w)) tr.conditions.push_back(ReadCondition(cond, *c, w));
    if (tr.conditions.empty() && !tr.hasExitTime) {
      if (tr.from == AnimatorTransition::kAnyState)
        Fail(w, "an \"Any\" transition needs conditions, or it would fire every frame");
      // exitTime already holds its fallback of 1 here, since the key was absent.
      tr.hasExitTime = true;  // a bare transition leaves when the state has played once
    }
    c->transitions.push_back(std::move(tr));
  }
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("animator controller: cannot open ", path);
    return nullptr;
  }
  // json::parse and FromJson both signal failure by throwing, so one handler covers syntax errors
  // and bad fields alike.
  try {
    return FromJson(json::parse(in));
  } catch (const std::exception& e) {
    Log::Error(path, ": ", e.what());
    return nullptr;
  }
}

std::map<std::string, std::shared_ptr<const AnimatorController>>& AnimatorController::Table() {
  // A function-local static is built on first use, so the table exists even for a controller
  // registered during static initialisation.
  static std::map<std::string, std::shared_ptr<const AnimatorController>> table;
  return table;
}

void AnimatorController::Register(std::shared_ptr<const AnimatorController> controller) {
  if (!controller) return;
  // A later controller of the same name replaces the earlier one, which lives on while others hold
  // it. std::move is only a cast, so the key is still read through a full pointer.
  Table()[controller->controllerName] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base)
    : base_(std::move(base)) {
  // Tests base_ because base has been moved from. graph(), name() and ClipOf() dereference base_
  // without a check and depend on this.
  if (!base_) throw std::invalid_argument("AnimatorOverrideController needs a controller to override");
}

// Brings the replacement to two rules ReadState also keeps: a length above 0 and events in time
// order. A second call for the same clip replaces the first.
void AnimatorOverrideController::SetClip(const std::string& originalClip, AnimationClip replacement) {
  if (replacement.length <= 0) {
    Log::Warning("AnimatorOverrideController: clip \"", replacement.name, "\" for \"", originalClip,
                 "\" has no length; using 1 second");
    replacement.length = 1;
  }
  std::stable_sort(replacement.events.begin(), replacement.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  overrides_[originalClip] = std::move(replacement);
}

// The pointer leads into overrides_. Adding other clips leaves it valid, but clearing this one
// does not.
const AnimationClip* AnimatorOverrideController::GetOverride(const std::string& originalClip) const {
  auto it = overrides_.find(originalClip);
  return it == overrides_.end() ? nullptr : &it->second;
}

const AnimatorController& AnimatorOverrideController::graph() const { return base_->graph(); }

const AnimationClip& AnimatorOverrideController::ClipOf(const AnimatorState& state) const {
  // Keyed by the graph's own clip name, so overrides of overrides stack.
  if (const AnimationClip* replaced = GetOverride(state.clip.name)) return *replaced;
  // With an outer override for "Run" and an inner one for "Walk", a Walk state gets the inner
  // clip, and an Idle state ends at its own state.clip.
  return base_->ClipOf(state);
}

const std::string& AnimatorOverrideController::name() const { return base_->name(); }

}  // namespace engine

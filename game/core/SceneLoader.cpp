/*
 * Runs a scene change behind an animated curtain. The static calls reach the registered loader,
 * which admits one sequence at a time through loading_ and runs it as a routine over several
 * frames. The routine only sets the animator's triggers and waits for computed times; CurtainView
 * separately reads the animator's state and turns it into opacity, so the two meet only in the
 * state names and triggers.
 */
#include "game/core/SceneLoader.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(SceneLoader, engine::Behaviour);
COILFIRE_REGISTER_CLASS(CurtainView, engine::Behaviour);

namespace {
// A load held from activation stops at 0.9; float steps may land a hair below it.
constexpr float kHeldProgress = 0.9f - 1e-4f;
// Waits in whole milliseconds, truncated, as the loader's delays are specified.
float TruncatedSeconds(float seconds) { return std::floor(std::max(0.0f, seconds) * 1000.0f) / 1000.0f; }
}  // namespace

void SceneLoader::OnAwake() { animator_.Reset(GetComponent<engine::Animator>()); }

// Both triggers work from any state, so a curtain still opening can be closed again at once. The
// moving states run once and leave by themselves; the resting states loop until a trigger comes.
std::shared_ptr<const engine::AnimatorController> SceneLoader::CurtainController(float closeSeconds,
                                                                                 float openSeconds) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->controllerName = "Curtain";
  c->parameters = {{kTriggerIn, engine::AnimatorParameterType::Trigger},
                   {kTriggerOut, engine::AnimatorParameterType::Trigger}};
  auto state = [](const char* name, float length, bool loop) {
    engine::AnimatorState s;
    s.name = name;
    s.clip.name = name;
    s.clip.length = length;
    s.clip.loop = loop;
    return s;
  };
  c->states = {state("Open", 1, true), state("Closing", closeSeconds, false), state("Closed", 1, true),
               state("Opening", openSeconds, false)};
  c->defaultState = "Open";
  auto onTrigger = [](const char* trigger, const char* to) {
    engine::AnimatorTransition t;
    t.from = std::string(engine::AnimatorTransition::kAnyState);
    t.to = to;
    t.conditions = {{engine::AnimatorConditionMode::If, trigger, 0}};
    // A repeated trigger does not restart a movement already under way.
    t.canTransitionToSelf = false;
    return t;
  };
  auto atEnd = [](const char* from, const char* to) {
    engine::AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.hasExitTime = true;
    // Exit time is a fraction of the clip, so 1 leaves once the clip has played through.
    t.exitTime = 1;
    return t;
  };
  c->transitions = {onTrigger(kTriggerIn, "Closing"), onTrigger(kTriggerOut, "Opening"), atEnd("Closing", "Closed"),
                    atEnd("Opening", "Open")};
  return c;
}

// Walks the graph instead of asking for the current state's length, because right after the
// trigger is set the animator may still report "Open". With the default clips at speed 1 that
// gives 0.4 seconds, not the 1 second of "Open".
float SceneLoader::ClosingLength() const {
  engine::Animator* a = animator_.Get();
  if (!a || !a->hasController()) return 0;
  const engine::RuntimeAnimatorController& runtime = *a->runtimeAnimatorController();
  const engine::AnimatorController& graph = runtime.graph();
  const std::string current = a->GetCurrentAnimatorStateInfo().name;
  for (const engine::AnimatorTransition& t : graph.transitions) {
    if (t.from != current && t.from != engine::AnimatorTransition::kAnyState) continue;
    // A curtain already closing cannot re-enter "Closing", so the search finds nothing and the
    // current state's length is used.
    if (t.from == engine::AnimatorTransition::kAnyState && !t.canTransitionToSelf && t.to == current) continue;
    bool onIn = false;
    for (const auto& c : t.conditions) onIn |= c.parameter == kTriggerIn && c.mode == engine::AnimatorConditionMode::If;
    if (!onIn) continue;
    const int index = graph.FindState(t.to);
    if (index < 0) break;
    const engine::AnimatorState& state = graph.states[static_cast<std::size_t>(index)];
    const float speed = std::abs(state.speed * a->speed);
    // At speed 2 a 0.4 second clip takes 0.2 seconds; a stopped animator gives 0 rather than a
    // division by zero.
    return speed > 0 ? runtime.ClipOf(state).length / speed : 0;
  }
  // No transition on "In" from here: the state the curtain is in.
  return a->GetCurrentAnimatorStateInfo().length;
}

engine::Routine SceneLoader::WaitForAnimatorToFinish() {
  const float seconds = TruncatedSeconds(ClosingLength());
  if (seconds > 0) co_await engine::WaitForSeconds(seconds);
}

void SceneLoader::Load(const std::string& name, float delayOut, bool playInBeforeLoading) {
  SceneLoader* loader = Instance();
  if (!loader) {
    engine::Log::Warning("SceneLoader.Load(\"", name, "\"): no SceneLoader in the scene; loading without a curtain");
    engine::World::Current().scenes().LoadScene(name);
    return;
  }
  loader->Begin(name, delayOut, playInBeforeLoading);
}

void SceneLoader::Reload(float delayOut, bool playInBeforeLoading) {
  Load(engine::World::Current().scenes().GetActiveScene().name, delayOut, playInBeforeLoading);
}

// Both refusals come before loading_ is set, so an unknown name neither closes the curtain nor
// blocks later loads.
void SceneLoader::Begin(const std::string& name, float delayOut, bool playInBeforeLoading) {
  if (loading_) {
    engine::Log::Warning("SceneLoader.Load(\"", name, "\"): a scene change is already running; ignored");
    return;
  }
  if (world().scenes().BuildIndexOf(name) < 0) {
    engine::Log::Error("SceneLoader.Load: no scene named \"", name, "\" in the build list");
    return;
  }
  loading_ = true;
  StartRoutine(LoadingSequence(name, delayOut, playInBeforeLoading));
}

// The name is taken by value because the routine outlives the call that passed it.
engine::Routine SceneLoader::LoadingSequence(std::string name, float delayOut, bool playInBeforeLoading) {
  if (playInBeforeLoading) {
    if (engine::Animator* a = animator()) a->SetTrigger(kTriggerIn);
    co_await Nested(WaitForAnimatorToFinish());
  }
  std::shared_ptr<engine::AsyncOperation> op = world().scenes().LoadSceneAsync(name);
  if (!op) {  // refused (reported by the scene manager): reveal what is there
    if (engine::Animator* a = animator(); a && playInBeforeLoading) a->SetTrigger(kTriggerOut);
    loading_ = false;
    co_return;
  }
  // With the curtain already closed the scene may activate as soon as it is ready; otherwise
  // activation waits for the loop below to close the curtain.
  op->allowSceneActivation = playInBeforeLoading;
  bool closed = playInBeforeLoading;
  while (!op->isDone) {
    // The closed flag lets this branch run once, though progress stays at the held value for
    // further frames.
    if (!closed && op->progress >= kHeldProgress) {
      closed = true;
      if (engine::Animator* a = animator()) a->SetTrigger(kTriggerIn);
      co_await Nested(WaitForAnimatorToFinish());
      op->allowSceneActivation = true;
    }
    co_await engine::NextFrame();
  }
  const float wait = TruncatedSeconds(delayOut);
  if (wait > 0) co_await engine::WaitForSeconds(wait);
  if (engine::Animator* a = animator()) a->SetTrigger(kTriggerOut);
  loading_ = false;
}

void CurtainView::LateUpdate() {
  auto* a = GetComponent<engine::Animator>();
  if (!a) return;
  const engine::AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo();
  // Normalized time passes 1 when a clip loops or is held past its end, so it is clamped before
  // serving as opacity. A quarter into "Opening" the cover is 0.75.
  const float t = std::clamp(s.normalizedTime, 0.0f, 1.0f);
  if (s.IsName("Closing")) {
    cover_ = t;
  } else if (s.IsName("Closed")) {
    cover_ = 1;
  } else if (s.IsName("Opening")) {
    cover_ = 1 - t;
  } else {
    cover_ = 0;
  }
  for (auto* image : gameObject().GetComponentsInChildren<engine::Image>()) image->color.a = cover_;
  // Even a partly open curtain keeps touches from the interface beneath it.
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = cover_ > 0;
}

}  // namespace game

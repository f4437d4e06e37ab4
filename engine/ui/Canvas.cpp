/*
 * Answers questions about a UI object by climbing its Transform parents: which canvas is the root,
 * how many screen pixels a canvas unit takes, and what the groups above it do to its alpha,
 * interactivity and raycasts. The static CanvasGroup queries climb afresh on each call.
 * CanvasGroupChain answers the interactivity question from a remembered list, which it checks with
 * Current and rebuilds with Gather when stale.
 */
#include "engine/ui/Canvas.hpp"

#include <cmath>

#include "engine/core/ComponentsEpoch.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  // The results are dropped: asking is what matters, so that both services are there once a canvas
  // is.
  world().Service<UiSystem>();
  world().Service<EventSystem>();
}

bool Canvas::isRootCanvas() const {
  for (Transform* p = gameObject().transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* p = gameObject().transform().parent(); p; p = p->parent())
    if (auto* c = p->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  if (const auto* scaler = gameObject().GetComponent<CanvasScaler>())
    return scaler->ComputeScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return 1.0f;
}

float CanvasScaler::ComputeScale(float screenW, float screenH) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenW <= 0 || screenH <= 0) return 1.0f;
  // Blending logarithms treats doubling and halving as equal steps: against 1080x1920, a 2160x960
  // screen gives logs 1 and -1, which at 0.5 blend to 0 and a scale of 1, where a plain average of
  // 2 and 0.5 would give 1.25.
  const float logW = std::log2(screenW / referenceResolution.x);
  const float logH = std::log2(screenH / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

namespace {
// f returns false to stop the walk. A disabled group is skipped before its ignoreParentGroups is
// read, so it cannot cut off the parents.
template <class F>
void WalkGroups(const GameObject& object, F&& f) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!f(*g)) return;
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1;
  WalkGroups(object, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool ok = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    if (!g.interactable) ok = false;
    return ok;
  });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool ok = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    if (!g.blocksRaycasts) ok = false;
    return ok;
  });
  return ok;
}

// Matching epochs skip the climb and leave object uncompared, so a chain has to be kept for one
// object. Otherwise ids and versions are compared level by level; a fresh chain has no levels and
// fails at the first.
bool CanvasGroupChain::Current(const GameObject& object) const {
  if (!gathered_ || componentsEpoch_ != detail::componentsEpoch || hierarchyEpoch_ != detail::hierarchyEpoch) {
    std::size_t i = 0;
    for (const Transform* t = &object.transform(); t; t = t->parent(), ++i) {
      if (i == levels_.size()) return false;
      const GameObject& g = t->gameObject();
      if (g.Id() != levels_[i].object || g.componentsVersion() != levels_[i].componentsVersion) return false;
    }
    if (i != levels_.size()) return false;
  }
  // A group marked for destruction is still in its object's list until the end of the frame.
  for (const CanvasGroup* g : groups_)
    if (g->IsPendingDestroy()) return false;
  return true;
}

void CanvasGroupChain::Gather(const GameObject& object) {
  levels_.clear();
  groups_.clear();
  gathered_ = true;
  componentsEpoch_ = detail::componentsEpoch;
  hierarchyEpoch_ = detail::hierarchyEpoch;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    levels_.push_back({g.Id(), g.componentsVersion()});
    for (auto* group : g.GetComponents<CanvasGroup>()) groups_.push_back(group);
  }
}

// Group flags are read live through the remembered pointers, so toggling interactable needs no new
// gathering.
bool CanvasGroupChain::AllowsInteraction(const GameObject& object) {
  if (!Current(object)) {
    Gather(object);
  } else {
    componentsEpoch_ = detail::componentsEpoch;  // the walk found it current: no walk until the next change
    hierarchyEpoch_ = detail::hierarchyEpoch;
  }
  // As WalkGroups: inactive groups are passed over, and one ignoring its parents ends the walk.
  for (const CanvasGroup* g : groups_) {
    if (!g->isActiveAndEnabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) return true;
  }
  return true;
}

}  // namespace engine

/*
 * Turns queued pointer samples into handler calls on UI objects. The Feed methods just append to
 * samples_; at the input phase Process takes the queue and HandleSample treats each sample in
 * turn, raycasting at its position, updating that pointer's PointerEventData and calling handlers
 * found from the hit object upwards. The entry in pointers_ carries press, drag and hover state
 * from one sample to the next, so a down, its moves and its up must share an id.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <functional>

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScreenStack.hpp"

namespace engine {

EventSystem::EventSystem(World& world) : world_(world) {
  world.OnPhase(FramePhase::Input, [this] { Process(); });
}

EventSystem& EventSystem::current() { return World::Current().Service<EventSystem>(); }

void EventSystem::FeedPointerDown(int id, const Vector2& p) { samples_.push_back({Sample::Kind::Down, id, p, {}}); }
void EventSystem::FeedPointerMove(int id, const Vector2& p) { samples_.push_back({Sample::Kind::Move, id, p, {}}); }
void EventSystem::FeedPointerUp(int id, const Vector2& p) { samples_.push_back({Sample::Kind::Up, id, p, {}}); }
void EventSystem::FeedScroll(int id, const Vector2& p, const Vector2& d) {
  samples_.push_back({Sample::Kind::Scroll, id, p, d});
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screen) const {
  std::vector<RaycastResult> hits;
  const ScreenStack* stack = world_.FindService<ScreenStack>();
  std::vector<ClipRegion> regions;
  for (Canvas* canvas : world_.LiveComponents<Canvas>()) {
    // Nested canvases are walked as part of their root, so their graphics carry the root's
    // sortingOrder and share its depth counter.
    if (!canvas->isRootCanvas() || !canvas->isActiveAndEnabled()) continue;
    int depth = 0;
    // Depth-first in draw order: later siblings draw over earlier ones.
    std::function<void(GameObject&, bool)> walk = [&](GameObject& g, bool raycastable) {
      // raycastable is a copy, so what blocks here reaches the subtree but not the siblings.
      if (!g.activeInHierarchy()) return;
      if (auto* c = g.GetComponent<Canvas>(); c && c != canvas && !c->enabled()) return;
      for (auto* grp : g.GetComponents<CanvasGroup>())
        if (grp->isActiveAndEnabled() && !grp->blocksRaycasts) raycastable = false;
      for (Graphic* gr : g.GetComponents<Graphic>()) {
        // Counted even for graphics that cannot be hit, so depth stays the draw position.
        ++depth;
        if (raycastable && gr->isActiveAndEnabled() && gr->raycastTarget && gr->Raycast(screen))
          hits.push_back({&g, gr, canvas->sortingOrder, depth, screen});
      }
      // Outside a mask (inside it, for a hole) nothing below it can be hit.
      regions.clear();
      // Read after this object's own graphics are tested, so these regions affect its children
      // alone. The shared vector is used up before the recursion refills it.
      Mask::RegionsOf(g, regions);
      for (const ClipRegion& r : regions)
        if (!r.Passes(screen)) raycastable = false;
      for (Transform* c : g.transform().children()) walk(c->gameObject(), raycastable);
    };
    walk(canvas->gameObject(), CanvasGroup::AllowsRaycasts(canvas->gameObject()));
  }
  // While a modal is open, only it and what was opened over it take the pointer.
  if (stack) std::erase_if(hits, [&](const RaycastResult& h) { return !stack->AllowsPointer(*h.gameObject); });
  // sortingOrder outranks depth: order 1 at depth 2 comes before order 0 at depth 9.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
  return hits;
}

// A known pointer is raycast again at its last position. For an unknown -1, the hover state of the
// other pointers decides.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) {
    if (pointerId != -1) return false;
    for (const auto& [id, p] : pointers_)
      if (p.pointerEnter) return true;
    return false;
  }
  return !RaycastAll(it->second.position).empty();
}

PointerEventData& EventSystem::Pointer(int id) {
  auto& p = pointers_[id];
  p.pointerId = id;
  return p;
}

void EventSystem::Process() {
  // Handlers may feed new samples while the batch runs; those land in samples_ and wait for the
  // next call, leaving the vector being looped over undisturbed.
  auto batch = std::move(samples_);
  samples_.clear();
  for (const auto& s : batch) HandleSample(s);
}

namespace {
GameObject* ParentOf(GameObject* g) {
  return g && g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr;
}
bool IsAncestorOrSelf(GameObject* ancestor, GameObject* g) {
  for (; g; g = ParentOf(g))
    if (g == ancestor) return true;
  return false;
}
}  // namespace

// Going from A/B/C to A/D exits C, then B, then enters D; A hears nothing. A null newEnter has no
// common ancestor, so the whole old chain exits.
void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* newEnter) {
  GameObject* old = e.pointerEnter.Get();
  if (old == newEnter) return;
  // Common ancestor: neither it nor its parents get exit/enter.
  GameObject* common = nullptr;
  for (GameObject* a = old; a && !common; a = ParentOf(a))
    if (IsAncestorOrSelf(a, newEnter)) common = a;
  for (GameObject* g = old; g && g != common; g = ParentOf(g))
    Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  // Set between the two passes: exit handlers still see the old object here, enter handlers the
  // new one.
  e.pointerEnter = newEnter;
  std::vector<GameObject*> path;
  for (GameObject* g = newEnter; g && g != common; g = ParentOf(g)) path.push_back(g);
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::HandleSample(const Sample& s) {
  PointerEventData& e = Pointer(s.pointerId);
  e.delta = s.position - e.position;
  e.position = s.position;
  e.used = false;
  // Raycast per sample, since handlers of an earlier one may have changed the UI.
  const auto hits = RaycastAll(s.position);
  e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* hit = e.pointerCurrentRaycast.gameObject;

  switch (s.kind) {
    case Sample::Kind::Down: {
      HandleEnterExit(e, hit);
      e.pressed = true;
      e.eligibleForClick = true;
      e.dragging = false;
      e.pressPosition = s.position;
      // A new touch starts from position (0, 0), so the delta computed above would be a jump.
      e.delta = {0, 0};
      e.rawPointerPress = hit;
      GameObject* press =
          ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
      // Lets an object that handles clicks but not downs be recorded as pressed.
      if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
      const double now = world_.time().unscaledTime;
      if (press && press == e.pointerPress.Get() && now - e.clickTime < 0.3)
        ++e.clickCount;
      else
        e.clickCount = 1;
      e.clickTime = now;
      e.pointerPress = press;
      e.pointerDrag = GetEventHandler<IDragHandler>(hit);
      if (e.pointerDrag)
        Execute<IInitializePotentialDragHandler>(
            e.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
      selected_ = press;
      break;
    }
    case Sample::Kind::Move: {
      HandleEnterExit(e, hit);
      if (e.pressed && e.pointerDrag) {
        // Measured from the press, not the last sample: with the threshold at 10, an offset of (6,
        // 8) has length 10 and starts the drag. Once started, moving back does not stop it.
        if (!e.dragging && glm::length(s.position - e.pressPosition) >= static_cast<float>(pixelDragThreshold)) {
          Execute<IBeginDragHandler>(e.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
          e.dragging = true;
        }
        if (e.dragging) {
          // A drag taken by another object ends the press: no click.
          if (e.pointerPress && e.pointerPress.Get() != e.pointerDrag.Get()) {
            Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            // With no press left, the release sends no second OnPointerUp.
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
          }
          if (e.pointerDrag) Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
        }
      }
      break;
    }
    case Sample::Kind::Up: {
      if (e.pointerPress)
        Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      // A click needs the release to find the same object that was recorded at the press.
      GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit);
      if (e.pointerPress && e.pointerPress.Get() == clickTarget && e.eligibleForClick)
        Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
      if (e.dragging && e.pointerDrag)
        Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
      e.pressed = false;
      e.dragging = false;
      e.eligibleForClick = false;
      e.pointerPress = nullptr;
      e.rawPointerPress = nullptr;
      e.pointerDrag = nullptr;
      // A finger leaves the screen; the mouse stays where it is.
      if (s.pointerId >= 0) {
        HandleEnterExit(e, nullptr);
        // This destroys the entry e refers to, so e must not be used afterwards.
        pointers_.erase(s.pointerId);
      } else {
        HandleEnterExit(e, hit);
      }
      break;
    }
    case Sample::Kind::Scroll: {
      e.scrollDelta = s.delta;
      ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(e); });
      break;
    }
  }
}

}  // namespace engine

/*
 * Keeps a per-world list of the tutorial flows that hold the menu shut, and opens things again
 * only as holders leave. Hold adds or refreshes an entry and shuts its buttons, Play and the tabs;
 * Release drops the entry and reopens the buttons no remaining entry lists, while Play and the
 * tabs wait until the list is empty. The pointer functions keep no state of their own, and the two
 * lookups store their result in the reference the caller passes in.
 */
#include "game/screens/onboarding/HelperTutorialLock.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/toolkit/ids/ObjectReference.hpp"
#include "game/toolkit/ui/RectTransformHelper.hpp"

namespace game {

using Brightforge::Helpers::RectTransformHelper;

namespace {

// The world's holders of the menu lock: a tutorial flow and the extra buttons it locks.
struct MenuLockHolders {
  explicit MenuLockHolders(engine::World& /*world*/) {}
  struct Entry {
    engine::ObjectId tutorial;
    int flow = 0;
    std::vector<engine::Ref<engine::Button>> buttons;
  };
  std::vector<Entry> entries;

  std::vector<Entry>::iterator Find(const engine::Component& tutorial, int flow) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const Entry& e) { return e.tutorial == tutorial.Id() && e.flow == flow; });
  }
  // Compares live buttons by address; the reference to a destroyed button gives null and matches
  // nothing.
  bool HeldByAny(const engine::Button& button) const {
    for (const Entry& e : entries)
      for (const auto& b : e.buttons)
        if (b.Get() == &button) return true;
    return false;
  }
};

void SetPlayAndTabs(bool interactable, UINavigationBar* bar) {
  if (UIMenu* menu = UIMenu::Instance())
    if (engine::Button* play = menu->BtnPlay()) play->interactable = interactable;
  if (!bar) return;
  if (interactable)
    bar->UnlockInteractionForAllButtons();
  else
    bar->LockInteractionForAllButtons(false);
}

}  // namespace

void HelperTutorialLock::Hold(const engine::Component& tutorial, int flow,
                              const std::vector<engine::Ref<engine::Button>>& buttons, UINavigationBar* bar) {
  auto& holders = tutorial.world().Service<MenuLockHolders>();
  auto it = holders.Find(tutorial, flow);
  if (it == holders.entries.end()) it = holders.entries.insert(holders.entries.end(), {tutorial.Id(), flow, {}});
  // A repeated Hold replaces the list rather than adding to it, so Release works from the latest
  // one.
  it->buttons = buttons;
  for (const auto& b : buttons)
    if (engine::Button* button = b.Get()) button->interactable = false;
  SetPlayAndTabs(false, bar);
}

void HelperTutorialLock::Release(const engine::Component& tutorial, int flow, UINavigationBar* bar) {
  auto* holders = tutorial.world().FindService<MenuLockHolders>();
  if (!holders) return;
  const auto it = holders->Find(tutorial, flow);
  if (it == holders->entries.end()) return;
  // Moved out before the erase, which destroys the entry it lives in. The erase in turn comes
  // before HeldByAny, or the flow would find its own entry and keep its buttons shut. With flows 1
  // and 2 both listing a button, releasing 1 leaves it shut and releasing 2 opens it.
  const std::vector<engine::Ref<engine::Button>> released = std::move(it->buttons);
  holders->entries.erase(it);
  for (const auto& b : released)
    if (engine::Button* button = b.Get(); button && !holders->HeldByAny(*button)) button->interactable = true;
  if (holders->entries.empty()) SetPlayAndTabs(true, bar);
}

void HelperTutorialLock::MovePointer(engine::GameObject* pointer, const engine::Vector3& position, float timer) {
  if (!pointer) return;
  pointer->SetActive(true);
  if (timer <= 0) {
    RectTransformHelper::SetWorldPosition(*pointer, position);
    return;
  }
  if (auto* rect = pointer->GetComponent<engine::RectTransform>()) {
    engine::Ref<engine::RectTransform> r(rect);
    const engine::Vector3 from = rect->position();
    // k runs from 0 to 1: on the way from x 100 to x 300 the hand is at 150 when k is 0.25. The
    // rect is resolved at each step because it may be destroyed before the tween ends.
    engine::DOVirtual::Float(0, 1, timer, [r, from, position](float k) {
      if (engine::RectTransform* p = r.Get()) p->SetPosition(from + (position - from) * k);
    }).SetLink(*pointer);
  } else {
    engine::DOMove(pointer->transform(), position, timer);
  }
}

void HelperTutorialLock::PointAt(engine::GameObject* pointer, const engine::GameObject& target,
                                 const engine::Vector3& offset, float angle) {
  if (!pointer) return;
  pointer->transform().SetEulerAngles({0, 0, angle});
  MovePointer(pointer, RectTransformHelper::WorldPosition(target) + offset, 0);
}

UINavigationBar* HelperTutorialLock::Bar(engine::Ref<UINavigationBar>& bar) {
  // A failed lookup leaves the reference unset, so the next call searches again.
  if (!bar) bar.Reset(engine::World::Current().FirstLive<UINavigationBar>());
  return bar.Get();
}

engine::GameObject* HelperTutorialLock::Hand(engine::Ref<engine::GameObject>& pointer) {
  if (!pointer) {
    ObjectReference hand;
    hand.objectID = "Onboarding Hand";
    pointer.Reset(hand.Resolve());
  }
  return pointer.Get();
}

}  // namespace game

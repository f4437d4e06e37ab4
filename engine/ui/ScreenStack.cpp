/*
 * Keeps the open panels in a list, oldest first, and turns Escape into closing the last one.
 * Queries and changes first prune entries whose panel was destroyed or is inactive in the
 * hierarchy, so the code after that can use the remaining panels directly. Back goes through
 * Close, and so does Open when a new modal replaces an old one, so the close action and the closed
 * event run alike on these paths.
 */
#include "engine/ui/ScreenStack.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"

namespace engine {

ScreenStack::ScreenStack(World& world) : world_(world) {
  // Input first, so that this frame's keys are read here.
  auto& input = world.Service<InputSystem>();
  world.OnPhase(FramePhase::Input, [this, &input] {
    if (input.GetKeyDown(KeyCode::Escape)) Back();
  });
}

ScreenStack& ScreenStack::current() { return World::Current().Service<ScreenStack>(); }

void ScreenStack::Prune() const {
  std::erase_if(entries_, [](const Entry& e) { return !e.panel || !e.panel->activeInHierarchy(); });
}

void ScreenStack::Open(GameObject& panel, bool modal, std::function<void()> close) {
  Prune();
  // The panel's own entry goes first, so reopening a modal does not find itself as the old one and
  // run its own close action.
  std::erase_if(entries_, [&](const Entry& e) { return e.panel.Get() == &panel; });
  if (modal)
    if (GameObject* old = TopModal()) Close(*old);
  panel.SetActive(true);
  entries_.push_back({Ref<GameObject>(&panel), modal, std::move(close)});
}

bool ScreenStack::Close(GameObject& panel) {
  Prune();
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.panel.Get() == &panel; });
  if (it == entries_.end()) return false;
  Entry e = std::move(*it);
  // The entry is off the list before the close action runs, so the action can open or close panels
  // without meeting it again.
  entries_.erase(it);
  const Ref<GameObject> ref = e.panel;
  if (e.close)
    e.close();
  else
    panel.SetActive(false);
  closed.Raise(ref.Get());
  return true;
}

bool ScreenStack::Back() {
  Prune();
  if (entries_.empty()) {
    backWithNothingOpen.Raise();
    return false;
  }
  return Close(*entries_.back().panel.Get());
}

GameObject* ScreenStack::Top() const {
  Prune();
  return entries_.empty() ? nullptr : entries_.back().panel.Get();
}

GameObject* ScreenStack::TopModal() const {
  Prune();
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->modal) return it->panel.Get();
  return nullptr;
}

bool ScreenStack::IsOpen(const GameObject& panel) const {
  Prune();
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.panel.Get() == &panel; });
}

std::vector<GameObject*> ScreenStack::Panels() const {
  Prune();
  std::vector<GameObject*> out;
  for (const Entry& e : entries_) out.push_back(e.panel.Get());
  return out;
}

bool ScreenStack::AllowsPointer(const GameObject& object) const {
  Prune();
  auto modal = std::find_if(entries_.rbegin(), entries_.rend(), [](const Entry& e) { return e.modal; });
  if (modal == entries_.rend()) return true;
  // The modal and everything opened after it.
  for (auto it = entries_.rbegin();; ++it) {
    if (object.transform().IsChildOf(it->panel->transform())) return true;
    // The modal's own subtree was tested just before this stop. The loop needs no end check
    // because a modal is known to be in the list.
    if (it == modal) return false;
  }
}

}  // namespace engine

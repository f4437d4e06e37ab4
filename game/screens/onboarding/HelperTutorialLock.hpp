#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class UINavigationBar;

// What the win-streak and hire tutorials share: the menu they lock while they run (their own
// extra buttons, Play and every tab) and the hand they move.
struct HelperTutorialLock {
  // The menu locked (`locked`) or unlocked; `ownButtons` also takes the extra buttons.
  static void SetMenu(bool locked, const std::vector<engine::Ref<engine::Button>>& buttons, UINavigationBar* bar,
                      bool ownButtons = true);
  static void SetButtons(const std::vector<engine::Ref<engine::Button>>& buttons, bool interactable);
  // The hand shown at `position` at once, or moved there over `timer` seconds.
  static void MovePointer(engine::GameObject* pointer, const engine::Vector3& position, float timer);
  static void PointAt(engine::GameObject* pointer, const engine::GameObject& target, const engine::Vector3& offset,
                      float angle);
  // The scene's tab bar, looked up once when not set.
  static UINavigationBar* Bar(engine::Ref<UINavigationBar>& bar);
  // The tutorial layer's hand, when no hand of its own is set.
  static engine::GameObject* Hand(engine::Ref<engine::GameObject>& pointer);
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class Component;
class GameObject;
}  // namespace engine

namespace game {

class UINavigationBar;

// What the win-streak and hire tutorials share: the menu they lock while they run (their own
// extra buttons, Play and every tab) and the hand they move. Each flow of a tutorial holds the lock
// under its own name; a button is given back only once no flow holds it, so one tutorial ending
// never frees what another still locks.
struct HelperTutorialLock {
  // The flow `flow` of `tutorial` locks Play, every tab and `buttons`; holding again locks them
  // again (a widget shown meanwhile may have reset its button).
  static void Hold(const engine::Component& tutorial, int flow, const std::vector<engine::Ref<engine::Button>>& buttons,
                   UINavigationBar* bar);
  // That flow lets go: what no other flow still holds can be pressed again. Nothing when it held
  // nothing.
  static void Release(const engine::Component& tutorial, int flow, UINavigationBar* bar);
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

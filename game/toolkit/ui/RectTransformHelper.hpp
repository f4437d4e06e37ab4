#pragma once

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
class RectTransform;
class Canvas;
class ScrollRect;
}  // namespace engine

namespace Brightforge::Helpers {

struct RectTransformHelper {
  // Puts the rectangle under the canvas, keeping its place on screen when worldPositionStays, its
  // anchored placement otherwise.
  static void SetParentCanvas(engine::RectTransform* rectTransform, engine::Canvas* canvas, bool worldPositionStays);
  // The content position that brings the child to the viewport's origin (after a layout pass).
  static engine::Vector2 GetPositionFromScrollRectChild(engine::ScrollRect* scrollRect, engine::RectTransform* child);
  // An object's world position, a UI object's by its rectangle (on an overlay canvas the world is
  // the screen), and the same for placing it.
  static engine::Vector3 WorldPosition(const engine::GameObject& object);
  static void SetWorldPosition(engine::GameObject& object, const engine::Vector3& position);
};

}  // namespace Brightforge::Helpers

/*
 * Builds a small canvas in a fresh world and checks the UI helpers against it: probing what lies
 * under the pointer, moving a rectangle to a canvas, and working out a scroll position. The
 * fixture creates the canvas and its Box method places rectangles at known offsets, so the
 * expected places follow from the numbers given. The screen size and the pointer are set through
 * static calls, not through the fixture's world.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/toolkit/helpers/Helpers.hpp"
#include "game/toolkit/ui/RectTransformHelper.hpp"

using Brightforge::Helpers::Helpers;
using Brightforge::Helpers::RectTransformHelper;

namespace {

class UiHelpersTest : public ::testing::Test {
 protected:
  UiHelpersTest() {
    engine::Screen::SetSize(540, 960);
    canvasObject = world.CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>();
  }
  engine::RectTransform* Box(const char* name, engine::GameObject* parent, float x, float y, float w, float h) {
    // A null parent creates the object without a parent transform.
    engine::GameObject* g = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    auto* r = g->AddComponent<engine::RectTransform>();
    // Both anchors share one point, so the box does not stretch with its parent and w and h serve
    // as its plain size.
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {x, y};
    r->sizeDelta = {w, h};
    return r;
  }
  engine::World world;
  engine::GameObject* canvasObject;
  engine::Canvas* canvas;
};

TEST_F(UiHelpersTest, IsOverUIProbesUnderThePointer) {
  engine::RectTransform* box = Box("Panel", canvasObject, 100, 100, 80, 80);
  box->gameObject().AddComponent<engine::Image>();
  // The point (100, 100) falls on the 80 by 80 panel placed there, while (400, 800) is on the
  // screen but well away from it. The world steps after each fed event so that the event is taken
  // in before the helper is asked.
  engine::Input::FeedPointerDown({100, 100}, 0);
  world.Step();
  EXPECT_TRUE(Helpers::IsOverUI());
  ASSERT_FALSE(Helpers::results().empty());
  EXPECT_EQ(Helpers::results()[0].gameObject, &box->gameObject());
  EXPECT_EQ(Helpers::eventDataCurrentPosition().position, engine::Vector2(100, 100));
  engine::Input::FeedPointerMove({400, 800}, 0);
  world.Step();
  EXPECT_FALSE(Helpers::IsOverUI());
  // Ends the press, so that it is not left held for a later test.
  engine::Input::FeedPointerUp({400, 800}, 0);
  world.Step();
}

TEST_F(UiHelpersTest, SetParentCanvasKeepsTheScreenPlaceOrTheAnchoredPlacement) {
  engine::RectTransform* holder = Box("Holder", canvasObject, 200, 300, 100, 100);
  engine::RectTransform* kept = Box("Kept", &holder->gameObject(), 10, 20, 10, 10);
  // Taken before the move, because the parent changes and the anchored numbers may have to change
  // with it.
  const engine::Vector2 screen = kept->screenPosition();
  RectTransformHelper::SetParentCanvas(kept, canvas, true);
  EXPECT_EQ(kept->transform().parent(), &canvasObject->transform());
  EXPECT_NEAR(kept->screenPosition().x, screen.x, 1e-3);
  EXPECT_NEAR(kept->screenPosition().y, screen.y, 1e-3);

  engine::RectTransform* moved = Box("Moved", &holder->gameObject(), 10, 20, 10, 10);
  RectTransformHelper::SetParentCanvas(moved, canvas, false);
  // The offset (10, 20) is kept as a number, now counted from the canvas instead of the holder.
  EXPECT_EQ(moved->anchoredPosition, engine::Vector2(10, 20));
}

TEST_F(UiHelpersTest, ScrollPositionBringsTheChildToTheViewportOrigin) {
  engine::RectTransform* view = Box("Scroll", canvasObject, 270, 480, 200, 400);
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  engine::RectTransform* content = Box("Content", &view->gameObject(), 0, 0, 200, 1000);
  scroll->content = content;
  engine::RectTransform* child = Box("Item", &content->gameObject(), 50, 300, 200, 100);
  // The negated sum of the scroll view's place in the canvas and the item's place in the content.
  const engine::Vector2 expected = -(view->PivotInParent() + child->PivotInParent());
  EXPECT_EQ(RectTransformHelper::GetPositionFromScrollRectChild(scroll, child), expected);
}

}  // namespace

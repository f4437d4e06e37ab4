#pragma once

// A canvas on the game's portrait screen and the small builders the UI tests share.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace ui_test {

// A rectangle under parent, centred at (x, y) from the parent's bottom-left, of size (w, h).
inline engine::RectTransform* Box(engine::World& world, const char* name, engine::GameObject* parent, float x, float y,
                                  float w, float h) {
  engine::GameObject* g = world.CreateGameObject(name, &parent->transform());
  auto* r = g->AddComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = {0, 0};
  r->anchoredPosition = {x, y};
  r->sizeDelta = {w, h};
  return r;
}

}  // namespace ui_test

namespace {

using namespace engine;

// A 540x960 screen with a canvas of the same size (scale 1) unless a scaler is added.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Screen::SetSize(540, 960);
    canvasObject = world.CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  ~UiTest() override { Screen::SetSize(540, 960); }

  RectTransform* Box(const char* name, GameObject* parent, float x, float y, float w, float h) {
    return ui_test::Box(world, name, parent, x, y, w, h);
  }
  Button* MakeButton(const char* name, GameObject* parent, float x, float y, float w, float h, int* clicks) {
    RectTransform* r = Box(name, parent, x, y, w, h);
    r->gameObject().AddComponent<Image>();
    auto* b = r->gameObject().AddComponent<Button>();
    subs.push_back(b->onClick.Subscribe([clicks] { ++*clicks; }));
    return b;
  }
  void Click(Vector2 p) {
    auto& es = world.Service<EventSystem>();
    es.FeedPointerDown(0, p);
    es.FeedPointerUp(0, p);
    world.Step();
  }
  void Drag(Vector2 from, Vector2 to, int steps = 10) {
    auto& es = world.Service<EventSystem>();
    es.FeedPointerDown(0, from);
    world.Step();
    for (int i = 1; i <= steps; ++i) {
      es.FeedPointerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      world.Step();
    }
    es.FeedPointerUp(0, to);
    world.Step();
  }

  World world;
  GameObject* canvasObject;
  Canvas* canvas;
  std::vector<Subscription> subs;
};

}  // namespace

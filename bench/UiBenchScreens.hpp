#pragma once

// The screens the UI benchmarks draw and lay out: a shop-like page of 300 elements (sliced
// cards, icons, rich texts with inline icons, one scrolling mask) and a list of 1,000 elements
// in nested layout groups.

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"

namespace ui_bench {

inline engine::RectTransform* Child(engine::World& world, engine::GameObject* parent, const char* name) {
  engine::GameObject* g = world.CreateGameObject(name, &parent->transform());
  return g->AddComponent<engine::RectTransform>();
}

// 300 elements: 60 cards of a frame, an icon, a price text and a title, under one mask.
inline engine::GameObject* BuildShopScreen(engine::World& world) {
  using namespace engine;
  GameObject* canvasObj = world.CreateGameObject("Canvas");
  canvasObj->AddComponent<Canvas>();
  canvasObj->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  RectTransform* view = Child(world, canvasObj, "View");
  view->Stretch();
  view->gameObject().AddComponent<Image>()->sprite = "panel";
  view->gameObject().GetComponent<Image>()->type = ImageType::Sliced;
  view->gameObject().AddComponent<RectMask2D>();
  RectTransform* content = Child(world, &view->gameObject(), "Content");
  content->Stretch();
  auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {250, 300};
  grid->spacing = {16, 16};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->padding = {24, 24, 24, 24};
  static const char* icons[] = {"coin", "gem", "chest", "heart", "star", "skill_damage", "grenade", "shuriken"};
  static const char* frames[] = {"frame_common", "frame_rare", "frame_epic", "frame_legendary"};
  for (int i = 0; i < 60; ++i) {
    RectTransform* card = Child(world, &content->gameObject(), "Card");
    auto* frame = card->gameObject().AddComponent<Image>();
    frame->sprite = frames[i % 4];
    frame->type = ImageType::Sliced;
    RectTransform* icon = Child(world, &card->gameObject(), "Icon");
    icon->anchoredPosition = {0, 30};
    icon->sizeDelta = {140, 140};
    icon->gameObject().AddComponent<Image>()->sprite = icons[i % 8];
    icon->gameObject().GetComponent<Image>()->preserveAspect = true;
    RectTransform* title = Child(world, &card->gameObject(), "Title");
    title->anchoredPosition = {0, 120};
    title->sizeDelta = {230, 40};
    auto* t = title->gameObject().AddComponent<Text>();
    t->text = "<b>Offer " + std::to_string(i) + "</b>";
    t->fontSize = 30;
    RectTransform* price = Child(world, &card->gameObject(), "Price");
    price->anchoredPosition = {0, -100};
    price->sizeDelta = {200, 60};
    price->gameObject().AddComponent<Image>()->sprite = i % 3 == 0 ? "button_advert" : "button";
    price->gameObject().GetComponent<Image>()->type = ImageType::Sliced;
    auto* p = price->gameObject().AddComponent<Text>();
    p->text = "<sprite name=\"coin\"> " + std::to_string(100 * (i + 1));
    p->fontSize = 30;
    price->gameObject().AddComponent<Outline>()->effectDistance = {2, -2};
  }
  return canvasObj;
}

// 1,000 elements: a list of 100 rows, each a row of nine texts and images, sized by fitters.
inline engine::RectTransform* BuildLayoutList(engine::World& world) {
  using namespace engine;
  GameObject* canvasObj = world.CreateGameObject("Canvas");
  canvasObj->AddComponent<Canvas>();
  RectTransform* list = Child(world, canvasObj, "List");
  list->anchorMin = list->anchorMax = {0, 1};
  list->pivot = {0, 1};
  auto* v = list->gameObject().AddComponent<VerticalLayoutGroup>();
  v->spacing = 4;
  v->childForceExpandHeight = false;
  auto* fit = list->gameObject().AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int r = 0; r < 100; ++r) {
    RectTransform* row = Child(world, &list->gameObject(), "Row");
    auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->spacing = 6;
    h->padding = {8, 8, 4, 4};
    h->childForceExpandWidth = false;
    for (int c = 0; c < 9; ++c) {
      RectTransform* cell = Child(world, &row->gameObject(), "Cell");
      if (c % 3 == 0) {
        auto* t = cell->gameObject().AddComponent<Text>();
        t->text = "Row " + std::to_string(r) + " <color=#ffc83d>" + std::to_string(c) + "</color>";
        t->fontSize = 20;
      } else {
        cell->gameObject().AddComponent<Image>()->sprite = "coin";
        auto* le = cell->gameObject().AddComponent<LayoutElement>();
        le->preferredWidth = 32;
        le->preferredHeight = 32;
      }
    }
  }
  return list;
}

// The rectangles of a subtree as they were built: putting them back undoes a layout, as a screen
// that changes moves and resizes every element, so the next layout starts from a dirty canvas.
class RectSnapshot {
 public:
  explicit RectSnapshot(engine::RectTransform& root) { Take(root.gameObject()); }
  void Restore() const {
    for (const Saved& s : saved_) {
      s.rect->anchorMin = s.anchorMin;
      s.rect->anchorMax = s.anchorMax;
      s.rect->anchoredPosition = s.anchoredPosition;
      s.rect->sizeDelta = s.sizeDelta;
    }
  }

 private:
  struct Saved {
    engine::RectTransform* rect;
    engine::Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
  };
  void Take(engine::GameObject& g) {
    if (auto* r = g.GetComponent<engine::RectTransform>())
      saved_.push_back({r, r->anchorMin, r->anchorMax, r->anchoredPosition, r->sizeDelta});
    for (engine::Transform* c : g.transform().children()) Take(c->gameObject());
  }
  std::vector<Saved> saved_;
};

}  // namespace ui_bench

/*
 * Drives a scrolling list that keeps a small window of row views and reuses them for a long run of
 * entries. The fixture builds canvas, scroll view, content and list, then steps the world once so
 * the list can start and create its views. The cases move the scroll position or call
 * ScrollToItem, then compare the window, the entries shown and the completion events. Rows are 98
 * high with 2 of spacing, which gives the pitch of 100 used in the figures below.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/toolkit/ui/LazyLoadingScroll.hpp"

namespace {

// Records which entry the view shows and how often it was set up, so reuse can be told from
// creation.
class Row : public engine::Behaviour {
 public:
  int entry = -1;
  int inits = 0;
  int fills = 0;
};

class TestList : public Brightforge::LazyLoadingScroll<Row> {
 public:
  int count = 0;
  std::vector<int> completed;
  // Reads `count`, so Make has to set that field before this runs.
  void Start() override {
    ScrollInitialize(count);
    sub = OnScrollCompleted.Subscribe([this](int i) { completed.push_back(i); });
  }
  using LazyLoadingScroll::ScrollToItem;
  void InitializeItem(Row& item, int index) override {
    ++item.inits;
    item.entry = index;
  }
  void UpdateItem(Row& item, int index) override {
    ++item.fills;
    item.entry = index;
  }
  engine::Subscription sub;
};

class ScrollListTest : public ::testing::Test {
 protected:
  ScrollListTest() {
    // The builder reads rowHeight through `this` when it runs, so a case can change the height
    // before it calls Make.
    world.Service<engine::TemplateRegistry>().Register("Row", [this](engine::TemplateBuilder& b) {
      engine::GameObject* root = b.CreateRoot("Row");
      root->AddComponent<engine::RectTransform>()->sizeDelta = {280, rowHeight};
      root->AddComponent<Row>();
      return root;
    });
  }

  // A 300 x 420 scroll view (4.2 rows of 98 + 2) holding `count` entries.
  TestList* Make(int count, TestList::ChildAlignment align = TestList::ChildAlignment::Upper) {
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* view = world.CreateGameObject("Scroll", &canvas->transform());
    view->AddComponent<engine::RectTransform>()->sizeDelta = {300, 420};
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    engine::GameObject* contentObject = world.CreateGameObject("Content", &view->transform());
    content = contentObject->AddComponent<engine::RectTransform>();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    scroll->content = content;
    engine::GameObject* listObject = world.CreateGameObject("List", &canvas->transform());
    // The list is inactive while its fields are filled in, so it cannot start with the default
    // count of 0 or without a scroll rect.
    listObject->SetActive(false);
    auto* list = listObject->AddComponent<TestList>();
    list->scrollRect = scroll;
    list->itemTemplate = engine::TemplateRef("Row");
    list->childAlignment = align;
    list->count = count;
    listObject->SetActive(true);
    world.Step();
    return list;
  }
  std::vector<Row*> Views(TestList* list) const {
    std::vector<Row*> out;
    for (auto& r : list->activeItems) out.push_back(r.Get());
    return out;
  }

  engine::World world;
  float rowHeight = 98;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
};

TEST_F(ScrollListTest, OnlyTheVisibleWindowIsMadeAndScrollingToTheEndRecyclesIt) {
  TestList* list = Make(100);
  ASSERT_EQ(list->WindowSize(), 7);  // 2 + ceil(420 / 98)
  EXPECT_EQ(content->transform().childCount(), 7);
  EXPECT_FLOAT_EQ(content->rect().height, 10000);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Views(list)[k]->entry, k);
  // Row 0 is centred half its height (49) plus the spacing (2) below the top edge; y grows
  // upwards, hence the minus sign.
  EXPECT_FLOAT_EQ(Views(list)[0]->GetComponent<engine::RectTransform>()->anchoredPosition.y, -(49 + 2));

  // Position 0 is the bottom: the content's 10000 less the view's 420 gives the offset 9580.
  scroll->SetVerticalNormalizedPosition(0);
  world.Step();
  EXPECT_EQ(list->firstVisibleIndex, 94);  // floor(9580 / 100) - 1
  EXPECT_EQ(content->transform().childCount(), 7);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Views(list)[k]->entry, 94 + k);
  EXPECT_EQ(Views(list)[6]->entry, 6);  // entry 100 does not exist: the view keeps its old one
  // Moving a view to another entry goes through UpdateItem, so InitializeItem ran once per view.
  for (Row* r : Views(list)) EXPECT_EQ(r->inits, 1);
}

TEST_F(ScrollListTest, ScrollToItemInstantlyCompletesAtOnceAndShowsTheEntry) {
  TestList* list = Make(100);
  list->ScrollToItem(40, false);
  EXPECT_EQ(list->completed, std::vector<int>{40});
  EXPECT_TRUE(scroll->vertical);
  // The window starts one row above the target, which puts entry 40 in view 1.
  EXPECT_EQ(list->firstVisibleIndex, 39);
  Row* shown = Views(list)[1];
  EXPECT_EQ(shown->entry, 40);
  EXPECT_FLOAT_EQ(shown->GetComponent<engine::RectTransform>()->anchoredPosition.y, -(100 * 40 + 49 + 2));
}

TEST_F(ScrollListTest, ASmoothScrollLocksTheListDropsASecondRequestAndCompletesOnTime) {
  TestList* list = Make(100);
  list->ScrollToItem(20, true);
  // This arrives while the first scroll is running and is dropped, not queued: 20 is the one entry
  // that completes.
  list->ScrollToItem(60, true);
  EXPECT_FALSE(scroll->vertical);
  world.StepFrames(16);  // 0.27 s
  EXPECT_TRUE(list->completed.empty());
  world.StepFrames(4);
  EXPECT_EQ(list->completed, std::vector<int>{20});
  EXPECT_TRUE(scroll->vertical);
  EXPECT_EQ(Views(list)[1]->entry, 20);
}

TEST_F(ScrollListTest, ADeactivatedSmoothScrollReleasesItsLock) {
  TestList* list = Make(100);
  list->ScrollToItem(30, true);
  world.StepFrames(5);
  // Deactivation cuts the scroll to 30 short with no completion event, and the list must accept a
  // new request once it is active again.
  list->gameObject().SetActive(false);
  EXPECT_TRUE(scroll->vertical);
  list->gameObject().SetActive(true);
  list->ScrollToItem(10, true);
  world.StepFrames(30);
  EXPECT_EQ(list->completed, std::vector<int>{10});
}

TEST_F(ScrollListTest, OutOfRangeRequestsChangeNothing) {
  TestList* list = Make(100);
  for (int bad : {-1, 100}) {
    list->ScrollToItem(bad, false);
    list->ScrollToItem(bad, true);
  }
  EXPECT_TRUE(scroll->vertical);
  EXPECT_TRUE(list->completed.empty());
  EXPECT_FALSE(list->IsScrolling());
}

TEST_F(ScrollListTest, ShortEmptyAndFlatListsNeedNoDivision) {
  // Three rows need 300 of the 420, so the window is cut to the entry count. An empty list has no
  // views, and a row height of 0, by which 420 cannot be divided, gives 3.
  const struct {
    int count;
    float height;
    int views;
  } cases[] = {{3, 98, 3}, {0, 98, 0}, {50, 0, 3}};
  for (const auto& c : cases) {
    rowHeight = c.height;
    TestList* list = Make(c.count);
    EXPECT_EQ(list->WindowSize(), c.views) << c.count << " x " << c.height;
    // For the empty list this asks for entry -1, which is out of range, so no completion follows.
    list->ScrollToItem(c.count - 1, false);
    scroll->SetVerticalNormalizedPosition(0.3f);
    world.Step();
    EXPECT_EQ(list->firstVisibleIndex, 0) << c.count << " x " << c.height;
    if (c.count > 0) {
      EXPECT_EQ(list->completed, std::vector<int>{c.count - 1});
    } else {
      EXPECT_TRUE(list->completed.empty());
    }
    // Removes the canvas with the scroll view and list beneath it before the next case builds its
    // own.
    world.DestroyImmediate(&list->transform().parent()->gameObject());
  }
}

TEST_F(ScrollListTest, ALowerListGrowsUpwardsFromTheBottom) {
  TestList* list = Make(100, TestList::ChildAlignment::Lower);
  // With the pivot at the bottom, rows stack upwards from entry 0, so its offset is +51 and the
  // list opens at position 0.
  EXPECT_FLOAT_EQ(content->pivot.y, 0);
  EXPECT_FLOAT_EQ(Views(list)[0]->GetComponent<engine::RectTransform>()->anchoredPosition.y, 49 + 2);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  list->ScrollToItem(50, false);
  EXPECT_EQ(list->firstVisibleIndex, 49);
  EXPECT_EQ(Views(list)[1]->entry, 50);
}

}  // namespace

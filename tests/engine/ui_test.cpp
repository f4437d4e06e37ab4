/*
 * Drives UI objects with fed pointer input and layout passes, then compares clicks, states and
 * screen rectangles with values worked out by hand. Tests build boxes and buttons under the
 * fixture's canvas, step the world, feed a click or drag and read the components back; events fed
 * straight to the EventSystem are checked after a further Step. Layout tests either force a
 * rebuild at once or leave it to the frame. Parameterised suites run one body over a table of
 * named cases. The numbers rest on a 540 by 960 pixel canvas with y growing upwards, so (270, 480)
 * is its centre.
 */
#include <gtest/gtest.h>

#include "engine/UiFixture.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"

using namespace engine;

namespace {

// Both buttons share one centre: the lower spans x from 170 to 370, the upper from 220 to 320. The
// first click lies in both, so checking both counters catches an event that falls through to the
// second button; x = 190 is 30 pixels left of the upper one.
TEST_F(UiTest, ClickReachesTheTopMostButtonOnly) {
  int under = 0, over = 0;
  MakeButton("under", canvasObject, 270, 480, 200, 100, &under);
  MakeButton("over", canvasObject, 270, 480, 100, 50, &over);  // later sibling: drawn on top
  world.Step();
  Click({270, 480});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Click({190, 480});  // inside the lower button only
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
  Click({10, 10});  // nothing there
  EXPECT_EQ(under + over, 2);
}

// The two buttons have the same rectangle, so only their canvases can decide the hit. The second
// canvas has order 5 and the fixture's is raised to 10, so low gets the click although its canvas
// is the older one.
TEST_F(UiTest, HigherSortingOrderCanvasWins) {
  int low = 0, high = 0;
  MakeButton("low", canvasObject, 270, 480, 200, 100, &low);
  GameObject* top = world.CreateGameObject("Top");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  MakeButton("high", top, 270, 480, 200, 100, &high);
  // The overlay canvas was made later, but sorting order decides, not creation.
  canvas->sortingOrder = 10;
  world.Step();
  Click({270, 480});
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 0);
}

struct GroupCase {
  // Becomes the last part of the generated test's name, so it must be unique in its table and hold
  // only letters, digits and underscores.
  const char* name;
  // Goes to the panel's own group and decides whether the panel's image stops the pointer.
  bool blocks;
  // Goes to the group on the canvas, an ancestor of the button. The panel is only a sibling, so
  // its group has no say over the button.
  bool interactable;
  // Without an Image the panel still has a rectangle but no graphic for the pointer to hit.
  bool overlayImage;
  int clicks;
  // GoogleTest finds this through argument-dependent lookup and prints the case name instead of
  // the struct's raw bytes.
  friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
};

class UiGroupTest : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

// The panel is created after the button and covers the whole canvas, so it lies above the button
// and gets the first chance at the pointer.
TEST_P(UiGroupTest, CanvasGroupsBlockOrPassThePointer) {
  const GroupCase& c = GetParam();
  int clicks = 0;
  MakeButton("button", canvasObject, 270, 480, 200, 100, &clicks);
  RectTransform* panel = Box("panel", canvasObject, 270, 480, 540, 960);
  if (c.overlayImage) panel->gameObject().AddComponent<Image>();
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = c.blocks;
  // A group on the canvas controls the button's interactivity.
  auto* rootGroup = canvasObject->AddComponent<CanvasGroup>();
  rootGroup->interactable = c.interactable;
  world.Step();
  Click({270, 480});
  EXPECT_EQ(clicks, c.clicks);
}

// The first three rows vary only what the panel does: an image that blocks takes the click, while
// a group that does not block, or a panel with no image, lets it through. The last row lets the
// pointer through as well, so its zero comes from the canvas group alone.
INSTANTIATE_TEST_SUITE_P(Cases, UiGroupTest,
                         ::testing::Values(GroupCase{"blockingPanel", true, true, true, 0},
                                           GroupCase{"passThroughPanel", false, true, true, 1},
                                           GroupCase{"emptyPanel", true, true, false, 1},
                                           GroupCase{"notInteractable", false, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A button reads the groups above it every frame from a remembered list; each change after the
// first frame must still be seen, as the uncached walk sees it.
struct GroupChangeCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; whatever they change
  // must come in through these parameters.
  void (*change)(World& world, GameObject* panel, GameObject* other, Button* button);
  bool interactable;
  friend void PrintTo(const GroupChangeCase& c, std::ostream* os) { *os << c.name; }
};

class UiGroupChangeTest : public UiTest, public ::testing::WithParamInterface<GroupChangeCase> {};

// The button starts under panel, which has no group, while other already carries a group that
// forbids interaction. A case then adds, moves, edits or destroys something, and the button's
// answer is compared both with the expected value and with the walk done by AllowsInteraction.
TEST_P(UiGroupChangeTest, ASelectableFollowsGroupsChangedAfterItsFirstFrame) {
  const GroupChangeCase& c = GetParam();
  GameObject* panel = &Box("panel", canvasObject, 270, 480, 540, 960)->gameObject();
  GameObject* other = &Box("other", canvasObject, 270, 480, 540, 960)->gameObject();
  other->AddComponent<CanvasGroup>()->interactable = false;
  int clicks = 0;
  Button* button = MakeButton("button", panel, 270, 480, 200, 100, &clicks);
  world.Step();
  // Proves the starting state and makes the button answer once before the change. Without it, the
  // cases that expect true could pass without showing that anything was followed.
  ASSERT_TRUE(button->IsInteractable());
  c.change(world, panel, other, button);
  // Read before the next Step: the change must count at once, not only after another frame.
  EXPECT_EQ(button->IsInteractable(), c.interactable);
  EXPECT_EQ(button->IsInteractable(), CanvasGroup::AllowsInteraction(button->gameObject()));
  world.Step();
  // The visible state is compared only after a Step, and in both directions: Disabled when
  // interaction is forbidden, and not Disabled when it is allowed.
  EXPECT_EQ(button->currentState() == Selectable::State::Disabled, !button->IsInteractable());
  EXPECT_EQ(button->IsInteractable(), CanvasGroup::AllowsInteraction(button->gameObject()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiGroupChangeTest,
    ::testing::Values(GroupChangeCase{"groupAddedToParent",
                                      [](World&, GameObject* panel, GameObject*, Button*) {
                                        panel->AddComponent<CanvasGroup>()->interactable = false;
                                      },
                                      false},
                      GroupChangeCase{"groupAddedToCanvas",
                                      [](World&, GameObject*, GameObject*, Button* b) {
                                        b->transform().root()->gameObject().AddComponent<CanvasGroup>()->interactable =
                                            false;
                                      },
                                      false},
                      GroupChangeCase{"secondGroupOnParent",
                                      [](World& w, GameObject* panel, GameObject*, Button*) {
                                        // The first group allows interaction and is seen during a
                                        // frame. The second sits on the same object, so
                                        // remembering one group per object, or only whether the
                                        // object has a group, would miss it.
                                        panel->AddComponent<CanvasGroup>();
                                        w.Step();
                                        panel->AddComponent<CanvasGroup>()->interactable = false;
                                      },
                                      false},
                      GroupChangeCase{"movedUnderBlockingGroup",
                                      [](World&, GameObject*, GameObject* other, Button* b) {
                                        b->transform().SetParent(&other->transform());
                                      },
                                      false},
                      GroupChangeCase{"movedAwayFromBlockingGroup",
                                      [](World& w, GameObject* panel, GameObject* other, Button* b) {
                                        // The frame between the two moves lets the button take in
                                        // the blocking group, so moving back tests that an old
                                        // ancestor is dropped.
                                        b->transform().SetParent(&other->transform());
                                        w.Step();
                                        b->transform().SetParent(&panel->transform());
                                      },
                                      true},
                      GroupChangeCase{"blockingGroupDestroyed",
                                      [](World& w, GameObject* panel, GameObject*, Button*) {
                                        auto* g = panel->AddComponent<CanvasGroup>();
                                        g->interactable = false;
                                        w.Step();
                                        // The expected true is checked before another Step, so a
                                        // group handed to Destroy must stop counting within the
                                        // same frame.
                                        w.Destroy(g);
                                      },
                                      true},
                      GroupChangeCase{"groupTurnedOff",
                                      [](World& w, GameObject* panel, GameObject*, Button*) {
                                        auto* g = panel->AddComponent<CanvasGroup>();
                                        w.Step();
                                        // Only a field of an already known group changes: no
                                        // component is added and no parent moves. Remembering the
                                        // groups is therefore fine, but remembering their combined
                                        // answer is not.
                                        g->interactable = false;
                                      },
                                      false},
                      GroupChangeCase{"groupIgnoringParentsAdded",
                                      [](World& w, GameObject* panel, GameObject*, Button* b) {
                                        b->transform().root()->gameObject().AddComponent<CanvasGroup>()->interactable =
                                            false;
                                        w.Step();
                                        // The canvas group forbids interaction, but the walk
                                        // upwards from the button meets this group first and goes
                                        // no further. Its own interactable flag is left at the
                                        // default, which must be true for the expected result.
                                        panel->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
                                      },
                                      true}),
    [](const auto& info) { return std::string(info.param.name); });

// A click needs both press and release on the button. Here the press lands on it and the release
// at (10, 10), so the counter stays at zero and the pointer no longer counts as inside.
TEST_F(UiTest, PressAndReleaseOutsideIsNoClickAndEnterExitFollowThePointer) {
  int clicks = 0;
  Button* b = MakeButton("b", canvasObject, 270, 480, 100, 100, &clicks);
  world.Step();
  auto& es = world.Service<EventSystem>();
  es.FeedPointerMove(-1, {270, 480});
  world.Step();
  EXPECT_TRUE(b->isPointerInside());
  EXPECT_TRUE(es.IsPointerOverGameObject(-1));
  es.FeedPointerDown(-1, {270, 480});
  world.Step();
  EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
  // Move and release are fed before a single Step, so one frame has to handle both in order.
  es.FeedPointerMove(-1, {10, 10});
  es.FeedPointerUp(-1, {10, 10});
  world.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->isPointerInside());
  EXPECT_FALSE(es.IsPointerOverGameObject(-1));
}

// The canvas is 540 by 960 pixels against a reference of 1080 by 1920, so both axes give 0.5 and
// the match value cannot alter the result. A box 200 units wide at (540, 960) is drawn 100 pixels
// wide around (270, 480), which puts its left edge at 270 - 50 = 220.
TEST_F(UiTest, CanvasScalerMapsReferenceUnitsToPixels) {
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  auto* r = canvasObject->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(r->rect().width, 1080);
  RectTransform* box = Box("box", canvasObject, 540, 960, 200, 100);
  const Rect s = box->ScreenRect();
  EXPECT_FLOAT_EQ(s.x, 220);
  EXPECT_FLOAT_EQ(s.width, 100);
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {270, 480}, local));
  EXPECT_NEAR(local.x, 0, 1e-4);
  EXPECT_NEAR(local.y, 0, 1e-4);
  // Scale on the transform scales around the pivot.
  box->gameObject().transform().SetLocalScale({2, 2, 1});
  EXPECT_FLOAT_EQ(box->ScreenRect().width, 200);
  EXPECT_FLOAT_EQ(box->ScreenRect().center().x, 270);
}

// The list's top edge is at 480 + 250 = 730. With 20 of top padding the items start at 710, then
// 710 - 40 - 5 = 665, then 665 - 50 - 5 = 610. Their width is 300 - 10 - 10 = 280.
TEST_F(UiTest, VerticalLayoutStacksChildrenFromTheTop) {
  RectTransform* list = Box("list", canvasObject, 270, 480, 300, 500);
  auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 20, 0};
  group->spacing = 5;
  // Leaves the items their own heights of 40, 50 and 60. With forced expansion off as well, the
  // unused height of the list is not shared out among them.
  group->childControlHeight = false;
  group->childForceExpandHeight = false;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i) items.push_back(Box("item", &list->gameObject(), 0, 0, 50, 40 + 10.0f * i));
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  const float top = list->ScreenRect().yMax();
  const float left = list->ScreenRect().xMin();
  float expectTop = top - 20;
  for (int i = 0; i < 3; ++i) {
    const Rect r = items[static_cast<std::size_t>(i)]->ScreenRect();
    EXPECT_FLOAT_EQ(r.yMax(), expectTop) << i;
    EXPECT_FLOAT_EQ(r.xMin(), left + 10) << i;
    EXPECT_FLOAT_EQ(r.width, 280) << i;  // width controlled and expanded
    EXPECT_FLOAT_EQ(r.height, 40 + 10.0f * i) << i;
    expectTop -= r.height + 5;
  }
  // Until now the list kept its fixed height of 500. The fitter makes it follow its content
  // instead: 180 with padding and the two gaps.
  auto* fitter = list->gameObject().AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  EXPECT_FLOAT_EQ(list->rect().height, 20 + 40 + 50 + 60 + 2 * 5);
}

// No rebuild is forced here, so each new position must come from the layout pass inside Step.
// Padding and spacing stay at their defaults, and the expected positions need both to be zero.
TEST_F(UiTest, TheFramesLayoutPassLaysOutACanvasAgainAfterItChanges) {
  RectTransform* list = Box("list", canvasObject, 270, 480, 300, 500);
  auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
  group->childControlHeight = false;
  group->childForceExpandHeight = false;
  RectTransform* first = Box("first", &list->gameObject(), 0, 0, 50, 40);
  world.Step();
  const float top = list->ScreenRect().yMax();
  EXPECT_FLOAT_EQ(first->ScreenRect().yMax(), top);

  // The layout pass has to notice the new size by comparing or measuring, since a direct write to
  // the field gives it no signal.
  first->sizeDelta.y = 100;  // a plain field write, no call to mark anything
  RectTransform* second = Box("second", &list->gameObject(), 0, 0, 50, 40);
  world.Step();
  EXPECT_FLOAT_EQ(second->ScreenRect().yMax(), top - 100) << "the grown first item pushes the new one down";

  first->gameObject().SetActive(false);
  world.Step();
  EXPECT_FLOAT_EQ(second->ScreenRect().yMax(), top) << "a hidden item leaves the row";

  // The first item is shown again but the second stays at the top, so the two overlap until the
  // group is enabled and pushes the second down by 100.
  group->SetEnabled(false);  // without a live group nothing moves the items any more
  first->gameObject().SetActive(true);
  world.Step();
  EXPECT_FLOAT_EQ(second->ScreenRect().yMax(), top);
  group->SetEnabled(true);
  world.Step();
  EXPECT_FLOAT_EQ(second->ScreenRect().yMax(), top - 100);
}

// Sizes flow up and then down: icons and texts give each row its preferred size, the widest row
// sets the list's width, and the list stretches the other rows to match. The initial box sizes of
// 100 and 10 are placeholders that the layout must replace.
TEST_F(UiTest, AChangeDeepInsideNestedGroupsResizesEveryParentOnTheNextLayout) {
  // A fitted list of rows, each a row of two icons and a text.
  RectTransform* list = Box("list", canvasObject, 270, 480, 10, 10);
  auto* v = list->gameObject().AddComponent<VerticalLayoutGroup>();
  v->spacing = 4;
  v->childForceExpandHeight = false;
  auto* fit = list->gameObject().AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> rows;
  std::vector<LayoutElement*> icons;
  std::vector<Text*> texts;
  for (int r = 0; r < 3; ++r) {
    RectTransform* row = Box("row", &list->gameObject(), 0, 0, 100, 100);
    auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->spacing = 6;
    h->padding = {8, 8, 4, 4};
    // Keeps a text at its preferred width even where its row is stretched to a wider list; the
    // laid-out check depends on that.
    h->childForceExpandWidth = false;
    rows.push_back(row);
    for (int c = 0; c < 2; ++c) {
      auto* le = Box("icon", &row->gameObject(), 0, 0, 100, 100)->gameObject().AddComponent<LayoutElement>();
      le->preferredWidth = le->preferredHeight = 30;
      icons.push_back(le);
    }
    auto* t = Box("text", &row->gameObject(), 0, 0, 100, 100)->gameObject().AddComponent<Text>();
    t->text = "Row";
    t->fontSize = 20;
    texts.push_back(t);
  }
  // Adds left and right padding, two icons, the text and two gaps. Icons are stored flat, two per
  // row, so row 1 owns indices 2 and 3. With icons of 30 the sum is 16 + 60 + 12 = 88 plus the
  // text.
  auto rowWidth = [&](std::size_t r) {
    return 8 + 8 + icons[2 * r]->preferredWidth + icons[2 * r + 1]->preferredWidth + texts[r]->preferredWidth() + 6 * 2;
  };
  auto expectLaidOut = [&](const char* when) {
    float widest = 0;
    for (std::size_t r = 0; r < 3; ++r) {
      EXPECT_FLOAT_EQ(rows[r]->rect().width, list->rect().width) << when << " row " << r << " fills the list";
      EXPECT_FLOAT_EQ(texts[r]->rectTransform().rect().width, texts[r]->preferredWidth()) << when << " row " << r;
      widest = std::max(widest, rowWidth(r));
    }
    EXPECT_FLOAT_EQ(list->rect().width, widest) << when;
  };
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  expectLaidOut("built");
  const float height = list->rect().height;
  // Each row is 38 high from its padding and the 30 of its icons, so three rows and two gaps give
  // 122.
  EXPECT_FLOAT_EQ(height, 3 * (4 + 30 + 4) + 2 * 4);

  // Plain field writes two levels down: the parents follow on the next layout.
  icons[2]->preferredWidth = 80;
  // Index 2 is the first icon of row 1, while the text changed next belongs to row 2. Height and
  // width therefore change in different rows, and both must reach the list.
  icons[2]->preferredHeight = 50;
  texts[2]->text = "A much longer row";
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  expectLaidOut("changed");
  EXPECT_FLOAT_EQ(rows[1]->rect().height, 4 + 50 + 4) << "the taller icon grows its row";
  // Row 1 grows from 38 to 58, so the list goes from 122 to 142.
  EXPECT_FLOAT_EQ(list->rect().height, height + 20);
  EXPECT_FLOAT_EQ(rows[2]->ScreenRect().yMax(), list->ScreenRect().yMax() - (38 + 4 + 58 + 4))
      << "the row under the grown one moves down";

  // Nothing changed: a layout again moves nothing.
  const Vector2 size = list->rect().size();
  const Vector2 lastRow = rows[2]->anchoredPosition;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  // Compared exactly, not within a tolerance, so even a tiny drift from one layout to the next
  // would fail.
  EXPECT_EQ(list->rect().size(), size);
  EXPECT_EQ(rows[2]->anchoredPosition, lastRow);
}

// Text height depends on width, so the group must set the width before the height is measured.
// Otherwise the list would be fitted to the tall text of the 60-wide box instead of the shorter
// one at 280.
TEST_F(UiTest, AWrappedTextWidenedByItsGroupIsMeasuredAgainAtItsNewWidth) {
  RectTransform* list = Box("list", canvasObject, 270, 480, 300, 10);
  auto* v = list->gameObject().AddComponent<VerticalLayoutGroup>();
  v->padding = {10, 10, 0, 0};
  v->childForceExpandHeight = false;
  list->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* box = Box("text", &list->gameObject(), 0, 0, 60, 10);
  auto* t = box->gameObject().AddComponent<Text>();
  t->text = "words that wrap onto several lines when narrow";
  t->fontSize = 20;
  // Measured while the box is still 60 wide, as the height that the rebuilt text must fall below.
  const float narrow = t->preferredHeight();
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  ASSERT_FLOAT_EQ(box->rect().width, 280);
  EXPECT_LT(t->preferredHeight(), narrow);
  EXPECT_FLOAT_EQ(box->rect().height, t->preferredHeight());
  EXPECT_FLOAT_EQ(list->rect().height, t->preferredHeight()) << "the list fits the text as it is laid out";
}

// The view covers y from 280 to 680 and the content is 1200 high. With its pivot and anchors at
// the top edge, the content's anchored y is the distance scrolled: 0 at the top, where the
// normalised position is 1, and 800 at the bottom, where it is 0.
TEST_F(UiTest, ScrollViewDragMovesNormalisedPositionAndCancelsClicks) {
  RectTransform* viewRect = Box("scroll", canvasObject, 270, 480, 300, 400);
  viewRect->gameObject().AddComponent<Image>();
  auto* scroll = viewRect->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  GameObject* contentObj = world.CreateGameObject("content", &viewRect->gameObject().transform());
  auto* content = contentObj->AddComponent<RectTransform>();
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 1200};  // 800 hidden below the view
  scroll->content = content;
  int clicks = 0;
  RectTransform* item = Box("item", contentObj, 150, -100, 300, 100);
  // Anchored to the content's top left corner, the item is centred at (120 + 150, 680 - 100) =
  // (270, 580), the point where the first drag and the final tap begin.
  item->anchorMin = item->anchorMax = {0, 1};
  item->gameObject().AddComponent<Image>();
  auto* button = item->gameObject().AddComponent<Button>();
  subs.push_back(button->onClick.Subscribe([&] { ++clicks; }));
  world.Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top

  // Drag up by 400 pixels in steps of 40 starting on the button: the content follows from where
  // the drag began (after the first step), and the button gets no click.
  Drag({270, 580}, {270, 980});
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->anchoredPosition.y, 360, 1e-3);
  // The drag of 400 loses its first step of 40, leaving 360 of the 800 hidden pixels, so the
  // position is 0.55.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 360.0f / 800, 1e-4);
  // Clamped: dragging far beyond the end stops at the bottom.
  Drag({270, 300}, {270, 1500});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  // Also brings the button back under (270, 580); scrolled to the bottom it would lie 800 pixels
  // higher and the tap would miss it.
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
  // A tap without movement still clicks.
  world.Step();
  Click({270, 580});
  EXPECT_EQ(clicks, 1);
}

// The movement type is left at its default, and the checks need that default to let the content
// pass the edge and come back. The drag goes down from the top, so the anchored y turns negative.
TEST_F(UiTest, ElasticScrollReturnsInsideAfterRelease) {
  RectTransform* viewRect = Box("scroll", canvasObject, 270, 480, 300, 400);
  viewRect->gameObject().AddComponent<Image>();
  auto* scroll = viewRect->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* contentObj = world.CreateGameObject("content", &viewRect->gameObject().transform());
  auto* content = contentObj->AddComponent<RectTransform>();
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 1200};
  scroll->content = content;
  world.Step();
  Drag({270, 480}, {270, 280});  // pulls the top edge down past the view
  EXPECT_LT(content->anchoredPosition.y, 0);
  EXPECT_GT(content->anchoredPosition.y, -200);  // rubber band gives less than the drag
  world.StepFrames(120);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5);
}

struct StickCase {
  const char* name;
  Vector2 drag;  // from the centre, in pixels (background radius 100)
  AxisOptions axes;
  // Compared with the drag as a fraction of the reach, not in pixels.
  float deadZone;
  Vector2 expected;
  friend void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }
};

class UiJoystickTest : public UiTest, public ::testing::WithParamInterface<StickCase> {};

// The stick's base stays at the centre of the canvas, where the press lands, so the value is
// simply the drag divided by the radius of 100, cut to length 1.
TEST_P(UiJoystickTest, ValuesForADrag) {
  const StickCase& c = GetParam();
  RectTransform* area = Box("area", canvasObject, 270, 480, 540, 960);
  // Fully transparent, yet the image still has to catch the press for the stick.
  area->gameObject().AddComponent<Image>()->color.a = 0;
  RectTransform* bg = Box("bg", &area->gameObject(), 270, 480, 200, 200);
  RectTransform* handle = Box("handle", &bg->gameObject(), 100, 100, 80, 80);
  // Centre anchors make the handle's anchored position its offset from the middle of the
  // background, so its length can be checked against the radius below.
  handle->anchorMin = handle->anchorMax = {0.5f, 0.5f};
  handle->anchoredPosition = {0, 0};
  auto* stick = area->gameObject().AddComponent<Joystick>();
  stick->background = bg;
  stick->handle = handle;
  stick->axisOptions = c.axes;
  stick->deadZone = c.deadZone;
  world.Step();
  auto& es = world.Service<EventSystem>();
  es.FeedPointerDown(0, {270, 480});
  es.FeedPointerMove(0, Vector2(270, 480) + c.drag);
  world.Step();
  EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4);
  EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-4);
  EXPECT_LE(glm::length(handle->anchoredPosition), 100.001f);
  es.FeedPointerUp(0, Vector2(270, 480) + c.drag);
  world.Step();
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

// The drag (300, 400) is 500 long and is cut to its direction, (0.6, 0.8). A drag of 10 is 0.1 of
// the radius, under the dead zone of 0.2, so it reads as zero. The horizontal case drops its y of
// 80 entirely.
INSTANTIATE_TEST_SUITE_P(Cases, UiJoystickTest,
                         ::testing::Values(StickCase{"inside", {50, 0}, AxisOptions::Both, 0, {0.5f, 0}},
                                           StickCase{"beyondRange", {300, 400}, AxisOptions::Both, 0, {0.6f, 0.8f}},
                                           StickCase{"horizontalOnly", {0, 80}, AxisOptions::Horizontal, 0, {0, 0}},
                                           StickCase{"deadZone", {10, 0}, AxisOptions::Both, 0.2f, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, DynamicJoystickAppearsAtThePressAndFollowsAFarDrag) {
  RectTransform* area = Box("area", canvasObject, 270, 480, 540, 960);
  area->gameObject().AddComponent<Image>()->color.a = 0;
  RectTransform* bg = Box("bg", &area->gameObject(), 270, 480, 200, 200);
  RectTransform* handle = Box("handle", &bg->gameObject(), 100, 100, 80, 80);
  handle->anchorMin = handle->anchorMax = {0.5f, 0.5f};
  handle->anchoredPosition = {0, 0};
  auto* stick = area->gameObject().AddComponent<DynamicJoystick>();
  stick->background = bg;
  stick->handle = handle;
  stick->moveThreshold = 1;
  world.Step();
  EXPECT_FALSE(bg->gameObject().activeSelf());  // hidden until pressed
  auto& es = world.Service<EventSystem>();
  es.FeedPointerDown(0, {100, 200});
  world.Step();
  EXPECT_TRUE(bg->gameObject().activeSelf());
  EXPECT_NEAR(bg->ScreenRect().center().x, 100, 1e-3);
  EXPECT_NEAR(bg->ScreenRect().center().y, 200, 1e-3);
  // 300 px right is 3 radii: the background follows by the 2 radii beyond the threshold.
  es.FeedPointerMove(0, {400, 200});
  world.Step();
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-4);
  // The press put the centre at 100, and two radii of 100 bring it to 300, which leaves the finger
  // exactly one radius away.
  EXPECT_NEAR(bg->ScreenRect().center().x, 300, 1e-3);
  es.FeedPointerUp(0, {400, 200});
  world.Step();
  EXPECT_FALSE(bg->gameObject().activeSelf());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

// At half scale the drawn radius is 50, not 100. The centre moves from 100 by 5 * 50 = 250 to 350,
// and measuring in unscaled units would give a different place.
TEST_F(UiTest, AScaledDynamicJoystickFollowsByItsDrawnSize) {
  RectTransform* area = Box("area", canvasObject, 270, 480, 540, 960);
  area->gameObject().AddComponent<Image>()->color.a = 0;
  RectTransform* bg = Box("bg", &area->gameObject(), 270, 480, 200, 200);
  bg->transform().SetLocalScale(Vector3(0.5f));  // drawn 100 px wide
  RectTransform* handle = Box("handle", &bg->gameObject(), 100, 100, 80, 80);
  handle->anchorMin = handle->anchorMax = {0.5f, 0.5f};
  handle->anchoredPosition = {0, 0};
  auto* stick = area->gameObject().AddComponent<DynamicJoystick>();
  stick->background = bg;
  stick->handle = handle;
  stick->moveThreshold = 1;
  world.Step();
  auto& es = world.Service<EventSystem>();
  es.FeedPointerDown(0, {100, 200});
  world.Step();
  // 300 px right is 6 drawn radii: the background follows by the 5 beyond the threshold and the
  // finger stays on its rim.
  es.FeedPointerMove(0, {400, 200});
  world.Step();
  EXPECT_NEAR(bg->ScreenRect().center().x, 350, 1e-3);
  // The finger is now (50, 30) from the centre, about 58 pixels and so past the radius. Cut to
  // length 1 this gives roughly (0.86, 0.51), just above the 0.5 checked below.
  es.FeedPointerMove(0, {400, 230});
  world.Step();
  EXPECT_GT(stick->Vertical(), 0.5f) << "a small move of the finger on the rim turns the stick, never flips it";
}

// The game's stick: a 360-wide background drawn at 0.6, a 150-wide handle drawn at 0.9 and a
// reach of 1.75 background radii (drawn radius 108 px, so the rim of the reach at 189 px).
struct KnobCase {
  const char* name;
  bool dynamic;
  Vector2 drag;           // from the press, in pixels
  // Kept apart from the value because a moving base shifts the drawn knob without changing how far
  // the stick is pushed.
  Vector2 knobFromPress;  // where the knob's centre is drawn, from the press
  Vector2 value;
  friend void PrintTo(const KnobCase& c, std::ostream* os) { *os << c.name; }
};

class UiKnobTest : public UiTest, public ::testing::WithParamInterface<KnobCase> {};

// Runs the floating and the dynamic stick through the same gesture, then checks where the handle
// is drawn and what the stick reports. Both sticks start their base at the press, so positions are
// measured from there.
TEST_P(UiKnobTest, TheKnobSitsUnderTheFingerUntilTheRim) {
  const KnobCase& c = GetParam();
  RectTransform* area = Box("area", canvasObject, 270, 480, 540, 960);
  area->gameObject().AddComponent<Image>()->color.a = 0;
  RectTransform* bg = Box("bg", &area->gameObject(), 270, 480, 360, 360);
  bg->transform().SetLocalScale(Vector3(0.6f));
  RectTransform* handle = Box("handle", &bg->gameObject(), 180, 180, 150, 150);
  handle->anchorMin = handle->anchorMax = {0.5f, 0.5f};
  handle->anchoredPosition = {0, 0};
  handle->transform().SetLocalScale(Vector3(0.9f));
  // The two new pointers have unrelated types, so one is cast to the common base to give the
  // conditional a single type.
  Joystick* stick = c.dynamic ? static_cast<Joystick*>(area->gameObject().AddComponent<DynamicJoystick>())
                              : area->gameObject().AddComponent<FloatingJoystick>();
  // Lets the base start to follow at 0.6 of the reach, which is 0.6 * 189 = 113.4 pixels.
  if (auto* d = dynamic_cast<DynamicJoystick*>(stick)) d->moveThreshold = 0.6f;
  stick->background = bg;
  stick->handle = handle;
  stick->handleRange = 1.75f;
  stick->deadZone = 0.02f;
  world.Step();
  auto& es = world.Service<EventSystem>();
  const Vector2 press{200, 300};
  es.FeedPointerDown(0, press);
  world.Step();
  // Dragged out in small steps, as a finger moves.
  for (int i = 1; i <= 20; ++i) {
    es.FeedPointerMove(0, press + c.drag * (static_cast<float>(i) / 20.0f));
    world.Step();
  }
  const Vector2 knob = handle->ScreenRect().center() - press;
  EXPECT_NEAR(knob.x, c.knobFromPress.x, 0.5f);
  EXPECT_NEAR(knob.y, c.knobFromPress.y, 0.5f);
  EXPECT_NEAR(stick->Horizontal(), c.value.x, 1e-3);
  EXPECT_NEAR(stick->Vertical(), c.value.y, 1e-3);
}

// The drag (300, 400) stops at 189 * (0.6, 0.8) = (113.4, 151.2). In the last row the base trails
// the finger by 113.4 pixels, so it has moved 136.6; the knob is still drawn at 250 and the value
// stays at 0.6. In the row before, 60 pixels is about 0.32 of the reach, too little to move the
// base.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiKnobTest,
    ::testing::Values(KnobCase{"floatingNearTheCentre", false, {24, 0}, {24, 0}, {24 / 189.0f, 0}},
                      KnobCase{"floatingHalfWay", false, {0, -94.5f}, {0, -94.5f}, {0, -0.5f}},
                      KnobCase{"floatingOnTheRim", false, {113.4f, 151.2f}, {113.4f, 151.2f}, {0.6f, 0.8f}},
                      KnobCase{"floatingStopsAtTheRim", false, {300, 400}, {113.4f, 151.2f}, {0.6f, 0.8f}},
                      KnobCase{"dynamicInsideTheThreshold", true, {-60, 0}, {-60, 0}, {-60 / 189.0f, 0}},
                      KnobCase{"dynamicBaseFollowsAFarFinger", true, {250, 0}, {250, 0}, {0.6f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AwaitedClickResumesOnClickOrWithFalseWhenTheButtonGoes) {
  // The smallest coroutine type that runs unattended: it starts at once, hands back no handle, and
  // frees its frame when it finishes because it does not suspend at the end.
  struct Fire {
    struct promise_type {
      Fire get_return_object() { return {}; }
      std::suspend_never initial_suspend() noexcept { return {}; }
      std::suspend_never final_suspend() noexcept { return {}; }
      void return_void() {}
      void unhandled_exception() {}
    };
  };
  int clicks = 0;
  Button* b = MakeButton("b", canvasObject, 270, 480, 100, 100, &clicks);
  std::vector<bool> results;
  // The push happens only after the await resumes, so the size of the vector shows whether the
  // wait has ended. The vector is held by reference and must outlive the coroutine.
  auto wait = [](Button* btn, std::vector<bool>& out) -> Fire { out.push_back(co_await btn->OnClickAsync()); };
  wait(b, results);
  world.Step();
  Click({270, 480});
  EXPECT_EQ(results, std::vector<bool>{true});
  wait(b, results);
  // No Step follows, so the second wait must be resumed with false during the destruction itself.
  // The button pointer must not be used after this.
  world.DestroyImmediate(&b->gameObject());
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

}  // namespace

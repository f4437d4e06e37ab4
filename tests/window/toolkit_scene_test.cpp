// A small scene of buttons and a long recycled list, clicked and scrolled in a real window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/World.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/toolkit/ui/LazyLoadingScroll.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

using namespace engine;

// Records which list entry a row shows now, so that the test can tell recycled rows apart; -1
// means not bound yet.
class RowView : public Behaviour {
 public:
  int entry = -1;
};

// A list of 200 numbered entries shown by a few reused rows. The base class decides which row
// shows which index and calls the two overrides; this class only fills the row in and notes where
// a scroll ended.
class NumberList : public Brightforge::LazyLoadingScroll<RowView> {
 public:
  int count = 200;
  // The index the last finished scroll reported; -1 until one has finished.
  int completedAt = -1;
  void Start() override {
    ScrollInitialize(count);
    sub = OnScrollCompleted.Subscribe([this](int i) { completedAt = i; });
  }
  void JumpTo(int index) { ScrollToItem(index, true); }
  // A new row and a reused one are bound the same way, so both go through UpdateItem. It has to
  // set everything that depends on the index, or a reused row would keep parts of its former
  // entry.
  void InitializeItem(RowView& item, int index) override { UpdateItem(item, index); }
  void UpdateItem(RowView& item, int index) override {
    item.entry = index;
    if (auto* t = item.gameObject().GetComponentInChildren<Text>()) t->text = "Row " + std::to_string(index);
    // Alternating shades make the movement of the rows visible.
    if (auto* img = item.GetComponent<Image>())
      img->color = index % 2 ? Color(0.2f, 0.25f, 0.35f, 1) : Color(0.3f, 0.35f, 0.5f, 1);
  }
  Subscription sub;
};

// Pointers to components that the world owns, together with the click subscriptions. The test
// keeps this struct for as long as it clicks the buttons.
struct Scene {
  NumberList* list = nullptr;
  ScrollRect* scroll = nullptr;
  Button* jump = nullptr;
  Button* top = nullptr;
  Subscription jumpClicks, topClicks;
};

Button* MakeButton(World& world, Transform& parent, const char* label, Vector2 anchor, Color color) {
  GameObject* go = world.CreateGameObject(label, &parent);
  auto* r = go->AddComponent<RectTransform>();
  // Equal anchors pin the button to one point of its parent. On the 540 x 960 canvas, (0.27, 0.92)
  // is x = 146 and 883 from the bottom, or 77 from the top, the point the test clicks.
  r->anchorMin = r->anchorMax = anchor;
  r->sizeDelta = {220, 90};
  go->AddComponent<Image>()->color = color;
  auto* b = go->AddComponent<Button>();
  GameObject* textObject = world.CreateGameObject("Label", &go->transform());
  textObject->AddComponent<RectTransform>()->Stretch();
  auto* t = textObject->AddComponent<Text>();
  t->text = label;
  t->fontSize = 30;
  t->color = Color::White();
  return b;
}

// The canvas is 540 x 960: two buttons at the top, a 600-unit-high list below them.
Scene BuildScene(World& world) {
  // Registered before the list is made, because the list refers to the row by this name. RowView
  // and Image sit on the root, where UpdateItem looks for the Image; the text is found among the
  // children.
  world.Service<TemplateRegistry>().Register("NumberRow", [](TemplateBuilder& b) {
    GameObject* root = b.CreateRoot("NumberRow");
    root->AddComponent<RectTransform>()->sizeDelta = {460, 70};
    root->AddComponent<Image>();
    root->AddComponent<RowView>();
    GameObject* label = b.CreateChild(*root, "Text");
    label->AddComponent<RectTransform>()->Stretch();
    auto* t = label->AddComponent<Text>();
    t->fontSize = 28;
    t->color = Color::White();
    return root;
  });
  Scene s;
  GameObject* canvas = world.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  s.jump = MakeButton(world, canvas->transform(), "Row 150", {0.27f, 0.92f}, Color(0.8f, 0.3f, 0.2f, 1));
  s.top = MakeButton(world, canvas->transform(), "Top", {0.73f, 0.92f}, Color(0.2f, 0.6f, 0.3f, 1));

  GameObject* view = world.CreateGameObject("Scroll", &canvas->transform());
  auto* vr = view->AddComponent<RectTransform>();
  // The centre is 384 above the bottom, so the view spans 84 to 684, clear of the buttons, whose
  // lower edge is at about 838.
  vr->anchorMin = vr->anchorMax = {0.5f, 0.4f};
  vr->sizeDelta = {480, 600};
  view->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.12f, 1);
  s.scroll = view->AddComponent<ScrollRect>();
  s.scroll->horizontal = false;
  // Without inertia, and clamped at the ends, the list stops where the drag leaves it, so the row
  // reached can be predicted.
  s.scroll->inertia = false;
  s.scroll->movementType = ScrollRect::MovementType::Clamped;
  GameObject* contentObject = world.CreateGameObject("Content", &view->transform());
  auto* content = contentObject->AddComponent<RectTransform>();
  // Anchored across the view's top edge with the pivot at its own top, the content grows downwards
  // as its height is set.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  s.scroll->content = content;

  GameObject* listObject = world.CreateGameObject("List", &canvas->transform());
  // Kept inactive until the scroll view, the template and the spacing are set, so that Start
  // doesn't initialise the list without them.
  listObject->SetActive(false);
  s.list = listObject->AddComponent<NumberList>();
  s.list->scrollRect = s.scroll;
  s.list->itemTemplate = TemplateRef("NumberRow");
  s.list->spacing = 4;
  listObject->SetActive(true);
  // The handlers capture this pointer by value. A reference to s would be left dangling once the
  // function returns.
  NumberList* list = s.list;
  s.jumpClicks = s.jump->onClick.Subscribe([list] { list->JumpTo(150); });
  s.topClicks = s.top->onClick.Subscribe([list] { list->JumpTo(0); });
  return s;
}

class ToolkitSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // A skip in SetUp also keeps the test body from running, so the tests can use window without a
    // check.
    if (!DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
    const engine::WindowOptions o = testing_window::Options();
    window = std::make_unique<DesktopWindow>(world, o);
    ASSERT_TRUE(window->ok()) << window->error();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) window->Frame();
  }

  // Declared before the window so that it is destroyed after it.
  World world;
  std::unique_ptr<DesktopWindow> window;
};

TEST_F(ToolkitSceneTest, AClickScrollsTheRecycledListAndADragMovesIt) {
  Scene s = BuildScene(world);
  Frames(3);
  ASSERT_EQ(s.list->WindowSize(), 2 + 9);  // ceil(600 / 70) + the buffer
  EXPECT_EQ(s.list->firstVisibleIndex, 0);

  window->InjectClick(146, 77);  // the "Row 150" button, in window pixels from the top-left
  Frames(40);
  EXPECT_EQ(s.list->completedAt, 150);
  // The list leaves one row above the target as a margin, so entry 150 sits in the second active
  // row. At index 0 there is no row above, and the first visible index is 0 itself.
  EXPECT_EQ(s.list->firstVisibleIndex, 149);
  EXPECT_EQ(s.list->activeItems[1]->entry, 150);

  window->InjectClick(394, 77);  // "Top"
  Frames(40);
  EXPECT_EQ(s.list->completedAt, 0);
  EXPECT_EQ(s.list->firstVisibleIndex, 0);

  // A drag upwards over the list scrolls it down by about the dragged distance.
  auto& events = world.Service<EventSystem>();
  // Event coordinates start at the bottom left, unlike those of InjectClick. The drag goes from y
  // = 300 to 600 and stays inside the view.
  const Vector2 from{270, 300};
  events.FeedPointerDown(7, from);
  for (int i = 1; i <= 10; ++i) {
    // One frame per move lets the scroll view follow the pointer step by step. The id 7 ties the
    // moves and the release to the press.
    events.FeedPointerMove(7, from + Vector2(0, 30.0f * i));
    window->Frame();
  }
  events.FeedPointerUp(7, from + Vector2(0, 300));
  Frames(3);
  // 300 units over rows of 70 + 4 is about four rows; the range from 2 to 4 allows for the margin
  // row and for the start of the drag.
  EXPECT_GE(s.list->firstVisibleIndex, 2);
  EXPECT_LE(s.list->firstVisibleIndex, 4);
  EXPECT_EQ(s.list->activeItems[0]->entry, s.list->firstVisibleIndex);

  unsigned char px[4];
  // ReadPixel counts from the top left, like InjectClick, so this is the same point as the first
  // click. The button's red of 0.8 is about 204.
  ASSERT_TRUE(window->ReadPixel(146, 77, px));
  EXPECT_GT(px[0], 150);  // the red button is drawn
}

}  // namespace

// What the game's screens stand on: turned and scaled hit tests, masks and holes, fills, rich
// text, auto-size, the screen stack, the draw list's layers and the UI tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/UiFixture.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/ScreenStack.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiGeometry.hpp"
#include "engine/ui/UiTweens.hpp"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

// The UI fixture with a few sprites of known shapes.
class UiScreensTest : public UiTest {
 protected:
  // The shapes matter to the numbers further down: gem is 64 by 48, which gives inline text a 4:3
  // picture, and frame has 24-unit borders on a 96-unit side, which puts its cuts at a quarter of
  // the texture.
  UiScreensTest() {
    SpriteLibrary::Register({"gem", {}, {64, 48}, {}, SpriteShape::Ellipse, Color{0.2f, 0.9f, 0.5f, 1}});
    SpriteLibrary::Register({"disc", {}, {100, 100}, {}, SpriteShape::Ellipse, Color::White()});
    SpriteLibrary::Register({"frame", "frame.svg", {96, 96}, {24, 24, 24, 24}, SpriteShape::RoundRect, Color::White()});
  }
  // Insets are set through Screen itself and not through the world, so they would carry over into
  // the next test if they were not reset here.
  ~UiScreensTest() override { Screen::SetSafeAreaInsets(0, 0, 0, 0); }

  // True if the object is anywhere in the raycast's list, even underneath something else. It tells
  // whether a shape contains the point, not whether a click there would reach the object.
  bool Hits(Vector2 p, const GameObject* g) {
    for (const RaycastResult& h : world.Service<EventSystem>().RaycastAll(p))
      if (h.gameObject == g) return true;
    return false;
  }
  // What the canvases draw in one colour's alpha (a marker of the graphic under test).
  UiTriangles DrawnWithAlpha(float alpha) {
    // A fresh list is built for a 540 by 960 screen, and vertices are kept by an exact match of
    // their alpha. A test must therefore give its marker an alpha that no other graphic on the
    // canvas uses.
    UiDrawList list;
    list.Build(world, 540, 960);
    UiTriangles out;
    for (const UiDrawBatch& b : list.batches())
      for (const UiVertex& v : b.triangles)
        if (v.color.a == alpha) out.push_back(v);
    return out;
  }
};

struct TurnCase {
  const char* name;
  float angle;
  Vector2 scale;
  Vector2 inside;   // screen points hit...
  Vector2 outside;  // ...and missed, for a 200x40 box at (270, 480)
  // GoogleTest calls this to print the parameter, so a failure shows the case's name and not raw
  // bytes.
  friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class UiTurnTest : public UiScreensTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(UiTurnTest, TurnedAndScaledObjectsAreHitWhereTheyAreDrawn) {
  // The angle and scale are set on an object whose centre stays at (270, 480), so the expected
  // points can be worked out as offsets from that centre.
  const TurnCase& c = GetParam();
  int clicks = 0;
  Button* b = MakeButton("b", canvasObject, 270, 480, 200, 40, &clicks);
  b->gameObject().GetComponent<RectTransform>()->SetLocalAngle(c.angle);
  b->gameObject().transform().SetLocalScale({c.scale.x, c.scale.y, 1});
  // A step between changing the transform and clicking lets the world run a frame with the new
  // pose.
  world.Step();
  Click(c.inside);
  EXPECT_EQ(clicks, 1);
  Click(c.outside);
  // The count must still be 1: the second click lands on a point that the unturned or unscaled box
  // might have covered.
  EXPECT_EQ(clicks, 1);
}

// A quarter turn makes the box 40 wide and 200 tall, so 90 up is inside and 90 sideways is
// outside. Doubling reaches 200 across and 40 up from the centre, so x = 460 is in and x = 480
// out. In the last case the scale acts before the turn: the height of 40 becomes 120 and then lies
// sideways, so 55 to the left is inside while 110 up is beyond the half width of 100.
INSTANTIATE_TEST_SUITE_P(Cases, UiTurnTest,
                         ::testing::Values(TurnCase{"upright", 0, {1, 1}, {360, 480}, {270, 540}},
                                           TurnCase{"quarterTurn", 90, {1, 1}, {270, 570}, {360, 480}},
                                           TurnCase{"diagonal", 45, {1, 1}, {330, 540}, {330, 420}},
                                           TurnCase{"doubled", 0, {2, 2}, {460, 515}, {480, 480}},
                                           TurnCase{"turnedAndStretched", 90, {1, 3}, {215, 480}, {270, 590}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiScreensTest, ChildrenFollowATurnedParentAndWorldPositionsRoundTrip) {
  RectTransform* parent = Box("parent", canvasObject, 270, 480, 100, 100);
  parent->SetLocalAngle(90);
  RectTransform* child = Box("child", &parent->gameObject(), 0, 0, 20, 20);
  // Anchoring to the parent's centre makes the offset count from (270, 480), so after the turn the
  // child sits 100 above it, at y = 580.
  child->anchorMin = child->anchorMax = {0.5f, 0.5f};
  child->anchoredPosition = {100, 0};  // to the parent's right, which now points up
  const Vector3 p = child->position();
  EXPECT_NEAR(p.x, 270, 1e-3);
  EXPECT_NEAR(p.y, 580, 1e-3);

  // A hand placed on the child's world position plus an offset lands there on screen.
  RectTransform* hand = Box("hand", canvasObject, 0, 0, 40, 40);
  hand->SetPosition(child->position() + Vector3(5, 10, 0));
  EXPECT_NEAR(hand->screenPosition().x, 275, 1e-3);
  EXPECT_NEAR(hand->screenPosition().y, 590, 1e-3);

  // With a scaler, canvas and screen differ but world positions still round-trip.
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  Vector2 local;
  // Converting out and back must return the same local point, whatever scale the canvas now has.
  ASSERT_TRUE(child->WorldToLocal(child->LocalToWorld({3, 4}), local));
  EXPECT_NEAR(local.x, 3, 1e-3);
  EXPECT_NEAR(local.y, 4, 1e-3);
}

TEST_F(UiScreensTest, WorldSpaceCanvasSitsAboveItsObjectAndTakesThePointerThere) {
  GameObject* camObj = world.CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  // The camera stands ten units in front of the bar, which stays at z = 0, so the bar is in view
  // and has a screen position to compare with.
  camObj->transform().SetLocalPosition({0, 0, -10});
  GameObject* barObj = world.CreateGameObject("Bar");
  auto* barCanvas = barObj->AddComponent<Canvas>();
  barCanvas->renderMode = RenderMode::WorldSpace;
  auto* barRect = barObj->GetComponent<RectTransform>();
  barRect->sizeDelta = {200, 40};
  barObj->transform().SetLocalPosition({0, 2, 0});
  // Rectangles in a world-space canvas are sized in canvas units, so the object's scale is what
  // brings 200 by 40 down to the size of something in the scene.
  barObj->transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 by 0.4 world units
  barObj->AddComponent<Image>();

  const Vector3 above = cam->WorldToScreenPoint({0, 2, 0});
  const Rect r = barRect->ScreenRect();
  EXPECT_NEAR(r.center().x, above.x, 0.5);
  EXPECT_NEAR(r.center().y, above.y, 0.5);
  EXPECT_TRUE(Hits({above.x, above.y}, barObj));
  // A whole height above the centre is half a height beyond the top edge.
  EXPECT_FALSE(Hits({above.x, above.y + r.height}, barObj));

  // A screen point over the bar converts back to the bar's world point.
  Vector3 world3;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*barRect, {above.x, above.y}, world3));
  EXPECT_NEAR(world3.x, 0, 1e-3);
  EXPECT_NEAR(world3.y, 2, 1e-3);
  // And a 3D point converts into a screen canvas's rectangle (a pointer above a crate).
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::WorldToLocalPointInRectangle(*canvasObject->GetComponent<RectTransform>(), cam,
                                                                 {0, 2, 0}, local));
  EXPECT_NEAR(local.x, above.x, 1e-3);

  // Nothing holds a world-space canvas: stretched anchors leave it its own size.
  barRect->anchorMin = {0, 0};
  barRect->anchorMax = {1, 1};
  // In a parent rectangle, anchors at 0 and 1 would add the parent's size to sizeDelta. With no
  // parent rectangle the size is sizeDelta alone.
  EXPECT_EQ(barRect->rect().size(), Vector2(200, 40));
}

TEST_F(UiScreensTest, AHoleInADimmedScreenPassesTheTapToThePointedButtonOnly) {
  int pointed = 0, other = 0;
  MakeButton("pointed", canvasObject, 270, 300, 160, 60, &pointed);
  MakeButton("other", canvasObject, 270, 700, 160, 60, &other);
  // The tutorial: a hole over the pointed button, the dim its child, covering the screen.
  RectTransform* hole = Box("hole", canvasObject, 270, 300, 180, 80);
  hole->gameObject().AddComponent<Image>();
  auto* mask = hole->gameObject().AddComponent<Mask>();
  // Inverted, the mask keeps its children outside its own rectangle. The dim has to be a child of
  // the hole for this to cut it.
  mask->inverted = true;
  // The hole's image only supplies the mask's shape. If it were drawn, it would cover the button
  // it is meant to reveal.
  mask->showMaskGraphic = false;
  // The hole lies over the pointed button, so its own image must not take the pointer, or the tap
  // would end there.
  hole->gameObject().GetComponent<Image>()->raycastTarget = false;
  // At 4000 units a side, the dim reaches past all the edges of the 540 by 960 screen even though
  // it is centred on the hole.
  RectTransform* dim = Box("dim", &hole->gameObject(), 0, 0, 4000, 4000);
  dim->anchorMin = dim->anchorMax = {0.5f, 0.5f};
  dim->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.7f};
  world.Step();

  // The first tap falls in the hole and goes through to the button. The second hits the dim, which
  // blocks the other button beneath it.
  Click({270, 300});
  Click({270, 700});
  EXPECT_EQ(pointed, 1);
  EXPECT_EQ(other, 0);
  EXPECT_TRUE(Hits({270, 700}, &dim->gameObject()));
  EXPECT_FALSE(Hits({270, 300}, &dim->gameObject()));

  // Drawn the same way: the dim covers the screen except the hole.
  const UiTriangles dimTris = DrawnWithAlpha(0.7f);
  EXPECT_TRUE(UiGeometry::Covers(dimTris, {270, 700}));
  EXPECT_FALSE(UiGeometry::Covers(dimTris, {270, 300}));
  // The dim is 16,000,000 square units and the hole 14,400. The tolerance of 50 is small enough
  // that a missing or misplaced cut would fail.
  EXPECT_NEAR(UiGeometry::Area(dimTris), 4000.0f * 4000.0f - 180.0f * 80.0f, 50.0f);
}

TEST_F(UiScreensTest, ARoundMaskClipsItsChildrensHitsAndDrawingToItsShape) {
  RectTransform* disc = Box("disc", canvasObject, 270, 480, 200, 200);
  disc->gameObject().AddComponent<Image>()->sprite = "disc";
  disc->gameObject().AddComponent<Mask>();
  RectTransform* fill = Box("fill", &disc->gameObject(), 0, 0, 200, 200);
  fill->Stretch();
  fill->gameObject().AddComponent<Image>()->color = {1, 0, 0, 0.5f};
  EXPECT_TRUE(Hits({270, 480}, &fill->gameObject()));
  EXPECT_TRUE(Hits({360, 480}, &fill->gameObject()));
  // This point is 90 across and 90 up from the centre, about 127 away, while the circle's radius
  // is 100. The point checked before it is only 90 away.
  EXPECT_FALSE(Hits({360, 570}, &fill->gameObject()));  // the square's corner, outside the circle

  const UiTriangles red = DrawnWithAlpha(0.5f);
  // The circle is made of triangles, so its area falls a little short of pi * r * r, and one
  // percent is allowed for that.
  EXPECT_NEAR(UiGeometry::Area(red), kPi * 100 * 100, kPi * 100 * 100 * 0.01f);
}

// The meaning of origin depends on the method: an edge for the straight fills, a side or corner
// for the radial ones. The name in each case says which start is meant where it matters.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  float area;  // of a unit square
  friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

// Fill works on plain rectangles and writes to a triangle list, so this fixture needs no world or
// canvas.
class UiFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiFillTest, FillsCoverTheirShareOfTheImage) {
  const FillCase& c = GetParam();
  UiTriangles t;
  // The position and uv rectangles are both the unit square, which is why each vertex's uv must
  // equal its position, including at the cuts where new vertices appear.
  UiGeometry::Fill(c.method, c.origin, c.amount, c.clockwise, {0, 0, 1, 1}, {0, 0, 1, 1}, Color::White(), t);
  EXPECT_NEAR(UiGeometry::Area(t), c.area, 1e-4);
  for (const UiVertex& v : t) {  // uv follows the position over the whole picture
    EXPECT_NEAR(v.uv.x, v.position.x, 1e-5);
    EXPECT_NEAR(v.uv.y, v.position.y, 1e-5);
  }
}

// Amounts outside the ordinary range are covered as well: 0 must give no area, and 1.5 must be
// treated as 1 and not wind past a full turn.
INSTANTIATE_TEST_SUITE_P(Cases, UiFillTest,
                         ::testing::Values(FillCase{"horizontal30", FillMethod::Horizontal, 0, true, 0.3f, 0.3f},
                                           FillCase{"verticalFromTop", FillMethod::Vertical, 1, true, 0.6f, 0.6f},
                                           FillCase{"ring25", FillMethod::Radial360, 0, true, 0.25f, 0.25f},
                                           FillCase{"ringHalf", FillMethod::Radial360, 2, false, 0.5f, 0.5f},
                                           FillCase{"ringFull", FillMethod::Radial360, 1, true, 1.0f, 1.0f},
                                           FillCase{"ringEmpty", FillMethod::Radial360, 0, true, 0.0f, 0.0f},
                                           FillCase{"corner90Half", FillMethod::Radial90, 0, true, 0.5f, 0.5f},
                                           FillCase{"corner90Full", FillMethod::Radial90, 2, false, 1.0f, 1.0f},
                                           FillCase{"half180", FillMethod::Radial180, 0, true, 0.5f, 0.5f},
                                           FillCase{"overfull", FillMethod::Radial180, 3, true, 1.5f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiFill, ARadialRingAt30PercentCoversTheSweepFromItsOriginInItsDirection) {
  // From the top, clockwise: 30 % reaches 108 degrees round, past the right-hand side.
  UiTriangles cw, ccw;
  // The square is centred on zero, so the points made by at() are measured from the centre of the
  // sweep. At 0.8 out they stay inside its sides.
  const Rect square{-1, -1, 2, 2};
  UiGeometry::Fill(FillMethod::Radial360, 2, 0.3f, true, square, {0, 0, 1, 1}, Color::White(), cw);
  UiGeometry::Fill(FillMethod::Radial360, 2, 0.3f, false, square, {0, 0, 1, 1}, Color::White(), ccw);
  // Angles normally run anticlockwise from the right, so the turn is subtracted from a quarter
  // circle: 0.25 gives angle 0, the point (0.8, 0) on the right.
  auto at = [](float turn) {  // a point 0.8 out, `turn` of a circle clockwise from the top
    const float a = kPi / 2 - turn * 2 * kPi;
    return Vector2(std::cos(a), std::sin(a)) * 0.8f;
  };
  EXPECT_TRUE(UiGeometry::Covers(cw, at(0.02f)));
  EXPECT_TRUE(UiGeometry::Covers(cw, at(0.25f)));
  // 0.29 and 0.31 lie on either side of the 0.3 cut and pin its position to within about 4
  // degrees.
  EXPECT_TRUE(UiGeometry::Covers(cw, at(0.29f)));
  EXPECT_FALSE(UiGeometry::Covers(cw, at(0.31f)));
  EXPECT_FALSE(UiGeometry::Covers(cw, at(0.9f)));
  // 0.9 of a turn clockwise is 0.1 of a turn the other way, inside the anticlockwise sweep. 0.25
  // clockwise is 0.75 the other way and well outside it.
  EXPECT_TRUE(UiGeometry::Covers(ccw, at(0.9f)));
  EXPECT_FALSE(UiGeometry::Covers(ccw, at(0.25f)));
}

TEST_F(UiScreensTest, AFilledImageWithAHitThresholdIsHitOnlyWhereItIsFilled) {
  RectTransform* r = Box("timer", canvasObject, 270, 480, 100, 100);
  auto* img = r->gameObject().AddComponent<Image>();
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  img->fillAmount = 0.5f;
  // The image spans x from 220 to 320 and its filled half ends at 270, so 300 lies in the empty
  // half.
  EXPECT_TRUE(Hits({300, 480}, &r->gameObject()));  // no threshold: the whole rectangle
  // Setting a threshold makes the hit test look at what is filled: 240 still counts, and 300 no
  // longer does.
  img->alphaHitTestMinimumThreshold = 0.5f;
  EXPECT_TRUE(Hits({240, 480}, &r->gameObject()));
  EXPECT_FALSE(Hits({300, 480}, &r->gameObject()));
}

TEST_F(UiScreensTest, SlicedFramesKeepTheirCornersAtEverySize) {
  const SpriteInfo* frame = SpriteLibrary::Find("frame");
  ASSERT_NE(frame, nullptr);
  // The first rectangle is larger than the sprite, the second equal to it, and the third narrower
  // than its two 24-unit borders together, so its corners must shrink to 15.
  for (const Rect rect : {Rect{0, 0, 300, 120}, Rect{0, 0, 96, 96}, Rect{0, 0, 30, 200}}) {
    UiTriangles t;
    UiGeometry::Sliced(rect, *frame, 1, true, Color::White(), t);
    // The nine pieces must cover the rectangle once: a gap would lower the summed area and an
    // overlap would raise it.
    EXPECT_NEAR(UiGeometry::Area(t), rect.width * rect.height, 1e-2);
    // The lower-left corner piece keeps 24 units unless the rectangle is too small for two.
    const float corner = std::min(24.0f, rect.width / 2);
    bool found = false;
    // Each piece is six vertices, so the search goes piece by piece for one that starts at the
    // origin. Its cut must be at u = 24 / 96 = 0.25 even when the corner is squeezed, because the
    // picture shrinks with the corner and is not cropped.
    for (std::size_t i = 0; i + 5 < t.size(); i += 6)
      if (t[i].position == Vector2(0, 0) && std::abs(t[i + 4].position.x - corner) < 1e-3f &&
          std::abs(t[i + 4].uv.x - 0.25f) < 1e-5f)
        found = true;
    EXPECT_TRUE(found) << rect.width;
  }
}

TEST_F(UiScreensTest, RichTextPlacesAnInlineSpriteSizedToTheLineBeforeTheNumber) {
  RectTransform* r = Box("price", canvasObject, 270, 480, 300, 60);
  auto* text = r->gameObject().AddComponent<Text>();
  text->text = "<sprite name=\"gem\"> 50";
  text->fontSize = 40;
  text->alignment = TextAnchor::MiddleLeft;
  // The markup becomes two pieces, the picture and the text after it. The space following the tag
  // belongs to the text.
  const TextLayout layout = RichText::LayoutOf(*text, r->rect());
  ASSERT_EQ(layout.pieces.size(), 2u);
  const TextPiece& gem = layout.pieces[0];
  const TextPiece& number = layout.pieces[1];
  EXPECT_EQ(gem.sprite, "gem");
  EXPECT_NEAR(gem.rect.height, 40, 1e-3);
  // The line height of 40 sets the height, and the 4:3 shape then gives a width of about 53.3.
  EXPECT_NEAR(gem.rect.width, 40 * 64.0f / 48.0f, 1e-3);  // the sprite's own aspect
  EXPECT_NEAR(gem.rect.x, r->rect().xMin(), 1e-3);
  EXPECT_EQ(number.text, " 50");
  EXPECT_NEAR(number.rect.x, gem.rect.xMax(), 1e-3);
  // Without a measured font each character counts as 0.55 of the font size, and the leading space
  // counts too: 3 * 40 * 0.55 = 66.
  EXPECT_NEAR(number.rect.width, 3 * 40 * 0.55f, 1e-3);
  EXPECT_EQ(layout.lines, 1);
  // The preferred width counts what is drawn, not the markup.
  EXPECT_NEAR(text->preferredWidth(), gem.rect.width + number.rect.width, 1e-3);
}

TEST_F(UiScreensTest, RichTextTagsSetColourSizeBoldAndBreakLines) {
  TextMetrics metrics(world);
  // The callback turns a sprite index into a name, which lets the index=1 tag resolve to gem. The
  // style passed in is the one that closing tags return to.
  const auto spans = RichText::Parse(
      "<color=#ff0000>Hit</color> <b>x2</b><br><size=50%>small</size> <sprite index=1> <i>odd<i",
      {Color::White(), 40, false, false}, true, [](int i) { return i == 1 ? std::string("gem") : std::string(); });
  const TextLayout l = RichText::Layout(spans, {0, 0, 1000, 500}, true, 0, 1, metrics);
  ASSERT_GE(l.pieces.size(), 5u);
  EXPECT_EQ(l.pieces[0].text, "Hit");
  EXPECT_EQ(l.pieces[0].style.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(l.pieces[1].text, " ");
  EXPECT_EQ(l.pieces[2].text, "x2");
  EXPECT_TRUE(l.pieces[2].style.bold);
  EXPECT_EQ(l.pieces[3].text, "small");
  // A percentage applies to the surrounding size, so half of 40 is 20. The sprite after the
  // closing tag is back at 40.
  EXPECT_NEAR(l.pieces[3].style.size, 20, 1e-4);
  EXPECT_LT(l.pieces[3].rect.y, l.pieces[0].rect.y);  // the second line is lower
  EXPECT_EQ(l.pieces[5].sprite, "gem");
  EXPECT_NEAR(l.pieces[5].rect.height, 40, 1e-4);
  EXPECT_EQ(l.lines, 2);
  // An unclosed tag stays as text.
  EXPECT_EQ(l.pieces.back().text, "odd<i");

  // Words wrap at spaces within the width.
  const auto words = RichText::Parse("aaaa bbbb cccc", {Color::White(), 10, false, false}, true, {});
  const TextLayout wrapped = RichText::Layout(words, {0, 0, 50, 500}, true, 0, 1, metrics);
  EXPECT_EQ(wrapped.lines, 2);  // "aaaa bbbb" is 49.5 wide
  // All 14 characters need 77 units and the box has 50, so the single line comes from wrapping
  // being switched off and not from the text fitting.
  EXPECT_EQ(RichText::Layout(words, {0, 0, 50, 500}, false, 0, 1, metrics).lines, 1);
}

// The test changes one input at a time and compares after each change. An input that the
// remembered layout failed to track would leave the old result in place at exactly that step, and
// the label passed to expectSame names it.
TEST_F(UiScreensTest, ARememberedTextLayoutIsMadeAgainWhenWhatItDependsOnChanges) {
  RectTransform* r = Box("label", canvasObject, 270, 480, 300, 60);
  auto* text = r->gameObject().AddComponent<Text>();
  text->text = "<sprite name=\"memo_icon\"> 50 coins";
  text->fontSize = 30;
  SpriteLibrary::Register({"memo_icon", {}, {100, 50}});
  // Compares a layout computed from scratch with the remembered one. Piece counts are asserted
  // before the loop, because the loop indexes both lists with the same i.
  auto expectSame = [&](const char* what) {
    const TextLayout fresh = RichText::LayoutOf(*text, r->rect());
    const TextLayout& kept = RichText::CachedLayoutOf(*text, r->rect());
    EXPECT_EQ(kept.size, fresh.size) << what;
    EXPECT_EQ(kept.lines, fresh.lines) << what;
    ASSERT_EQ(kept.pieces.size(), fresh.pieces.size()) << what;
    for (std::size_t i = 0; i < kept.pieces.size(); ++i) {
      EXPECT_EQ(kept.pieces[i].text, fresh.pieces[i].text) << what;
      EXPECT_EQ(kept.pieces[i].rect.x, fresh.pieces[i].rect.x) << what;
      EXPECT_EQ(kept.pieces[i].rect.width, fresh.pieces[i].rect.width) << what;
      EXPECT_EQ(kept.pieces[i].style.color, fresh.pieces[i].style.color) << what;
    }
  };
  expectSame("first");
  const float width = text->preferredWidth();
  // Asking twice with nothing changed must give the identical number.
  EXPECT_EQ(text->preferredWidth(), width);
  text->text += " more";
  expectSame("text");
  // The longer text must also widen preferredWidth, so a remembered width cannot outlive the text
  // it was measured for.
  EXPECT_GT(text->preferredWidth(), width);
  text->fontSize = 20;
  expectSame("font size");
  text->color = Color{1, 0, 0, 1};
  expectSame("colour");
  text->alignment = TextAnchor::LowerRight;
  expectSame("alignment");
  r->sizeDelta.x = 80;  // narrower: wraps
  expectSame("box");
  // In the 80-unit box the text wraps onto several lines. Widening the box to 600 puts words back
  // on fewer lines, so the preferred height has to drop.
  const float tall = text->preferredHeight();
  r->sizeDelta.x = 600;
  EXPECT_LT(text->preferredHeight(), tall);
  // Registering the name again replaces the picture's size: 2:1 becomes square. Nothing on the
  // text or its box has changed, so the layout has to notice the change in the sprite library.
  SpriteLibrary::Register({"memo_icon", {}, {50, 50}});
  expectSame("sprite aspect");
  // Replaces the flat estimate of character widths with a measuring function, as a loaded font
  // would. Again the change is outside the text component.
  world.Service<TextMetrics>().widthAtOne = [](std::string_view t, bool) {
    return 0.8f * static_cast<float>(t.size());
  };
  expectSame("measured font");
  const float measured = text->preferredWidth();
  world.Service<TextMetrics>().lineHeight = 2;
  expectSame("line height");
  // Line height changes how lines stack but not how wide they are, so the width stays the same.
  EXPECT_EQ(text->preferredWidth(), measured);
}

TEST_F(UiScreensTest, AutoSizePicksTheLargestSizeThatFits) {
  RectTransform* r = Box("title", canvasObject, 270, 480, 260, 90);
  auto* text = r->gameObject().AddComponent<Text>();
  text->text = "Collect every coin on the road";
  text->autoSize = true;
  text->minFontSize = 10;
  text->maxFontSize = 70;
  const float size = text->ResolvedFontSize();
  EXPECT_GT(size, 10);
  EXPECT_LT(size, 70);
  // The pair of checks brackets the answer: the chosen size fits and one unit more does not, so
  // the search may stop at most one unit below the true limit.
  EXPECT_TRUE(RichText::LayoutOf(*text, r->rect(), size).fits);
  EXPECT_FALSE(RichText::LayoutOf(*text, r->rect(), size + 1).fits);
  // A short word takes the largest size; text that never fits keeps the smallest.
  text->text = "OK";
  EXPECT_EQ(text->ResolvedFontSize(), 70);
  // 200 letters without a space take 200 * 10 * 0.55 = 1100 units even at the smallest size,
  // against a box 260 wide.
  text->text = std::string(200, 'W');
  EXPECT_EQ(text->ResolvedFontSize(), 10);
}

TEST_F(UiScreensTest, ScreenStackKeepsOneModalAndEscapeClosesTheTopOrAsksForThePause) {
  auto& stack = world.Service<ScreenStack>();
  int pauses = 0;
  subs.push_back(stack.backWithNothingOpen.Subscribe([&] { ++pauses; }));
  int menuClicks = 0;
  GameObject* menu = world.CreateGameObject("menu", &canvasObject->transform());
  // The button is as large as the screen, so a click anywhere would reach it unless a modal stands
  // in the way.
  MakeButton("menuButton", menu, 270, 480, 540, 960, &menuClicks);
  GameObject* shop = world.CreateGameObject("shop", &canvasObject->transform());
  GameObject* popup = world.CreateGameObject("popup", &canvasObject->transform());
  GameObject* offer = world.CreateGameObject("offer", &canvasObject->transform());
  for (GameObject* g : {shop, popup, offer}) g->SetActive(false);

  stack.Open(*shop);
  // The second argument makes the panel modal. The shop was opened without it, so it does not
  // count as the one modal allowed.
  stack.Open(*popup, true);
  EXPECT_EQ(stack.Top(), popup);
  Click({270, 480});
  EXPECT_EQ(menuClicks, 0);  // the modal keeps the pointer from the menu
  stack.Open(*offer, true);  // a second modal replaces the first
  EXPECT_FALSE(popup->activeSelf());
  // Only the earlier modal gives way. The ordinary panel beneath it stays, and the list runs from
  // bottom to top.
  EXPECT_EQ(stack.Panels(), (std::vector<GameObject*>{shop, offer}));

  auto& input = world.Service<InputSystem>();
  // A whole key press, with a frame after the press and another after the release. Without the
  // release, the next call would not be a new press.
  auto escape = [&] {
    input.FeedKeyDown(KeyCode::Escape);
    world.Step();
    input.FeedKeyUp(KeyCode::Escape);
    world.Step();
  };
  escape();
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_EQ(stack.Top(), shop);
  Click({270, 480});
  EXPECT_EQ(menuClicks, 1);  // no modal now
  shop->SetActive(false);    // closed by its own button: it leaves the stack
  // A panel that was deactivated directly, without going through the stack, must not linger as its
  // top, or the next Escape would be spent on it.
  EXPECT_EQ(stack.Top(), nullptr);
  // The first Escape was used up closing the offer, so the pause request has not been made yet. It
  // comes only when nothing is open.
  EXPECT_EQ(pauses, 0);
  escape();
  EXPECT_EQ(pauses, 1);
}

TEST_F(UiScreensTest, EscapeReachesThePanelsWithoutAnyoneAskingForTheStackFirst) {
  // The canvas alone brings the stack: a screen opened later by its own code is closed by Escape.
  ScreenStack* stack = world.FindService<ScreenStack>();
  // FindService can return null, so this assertion shows that the stack already exists without the
  // test having asked for it.
  ASSERT_NE(stack, nullptr);
  GameObject* panel = world.CreateGameObject("panel", &canvasObject->transform());
  stack->Open(*panel);
  auto& input = world.Service<InputSystem>();
  input.FeedKeyDown(KeyCode::Escape);
  world.Step();
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiScreensTest, BarMaterialsDrawTheirFloatsAndShadowsGoBehind) {
  RectTransform* r = Box("health", canvasObject, 270, 480, 200, 20);
  auto* bar = r->gameObject().AddComponent<Image>();
  bar->material = Material::Create(Shader::Find("UI/DamageBar"));
  // A is the current share and B the trailing one. On a bar 200 wide they give layers of 50 and
  // 150, and the trailing layer is drawn first so that the current one covers it.
  bar->material->SetFloat("_DamageSliderA", 0.25f);
  bar->material->SetFloat("_DamageSliderB", 0.75f);
  r->gameObject().AddComponent<Shadow>()->effectDistance = {3, -3};
  UiDrawList list;
  list.Build(world, 540, 960);
  ASSERT_FALSE(list.batches().empty());
  // The shadow shares the front batch with the bar and comes first in it, which is what puts it
  // behind.
  const UiTriangles& t = list.batches().front().triangles;
  // Shadow, back, trailing layer to 75 %, current layer to 25 %: six vertices each.
  ASSERT_EQ(t.size(), 24u);
  // Takes the width as the spread of x over one quad's six vertices, so it does not depend on the
  // order of corners within the quad.
  auto width = [&](int quad) {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 6; ++i) {
      lo = std::min(lo, t[static_cast<std::size_t>(quad * 6 + i)].position.x);
      hi = std::max(hi, t[static_cast<std::size_t>(quad * 6 + i)].position.x);
    }
    return hi - lo;
  };
  // The bar's left edge is at 270 - 100 = 170, and the effect distance adds 3.
  EXPECT_NEAR(t[0].position.x, 173, 1e-3);  // the shadow, moved 3 right
  EXPECT_NEAR(width(1), 200, 1e-3);
  EXPECT_NEAR(width(2), 150, 1e-3);
  EXPECT_NEAR(width(3), 50, 1e-3);

  // The ring's float is its fill.
  bar->material = Material::Create(Shader::Find("UI/GradientSlider"));
  // With the shadow off, the area below is the ring's alone: half of 100 * 100 is 5000.
  r->gameObject().GetComponent<Shadow>()->SetEnabled(false);
  r->sizeDelta = {100, 100};
  bar->material->SetFloat("_M_GradientSlider", 0.5f);
  list.Build(world, 540, 960);
  EXPECT_NEAR(UiGeometry::Area(list.batches().front().triangles), 5000, 1);
}

TEST_F(UiScreensTest, UiTweensMoveFadeFillAndSetMaterialFloatsOnEitherClock) {
  RectTransform* r = Box("card", canvasObject, 0, 0, 100, 100);
  auto* img = r->gameObject().AddComponent<Image>();
  auto* group = r->gameObject().AddComponent<CanvasGroup>();
  auto mat = Material::Create(Shader::Find("UI/GradientSlider"));
  mat->SetFloat("_M_GradientSlider", 0);
  DOAnchorPos(*r, {100, 50}, 1);
  // SetUpdate(true) puts a tween on the clock that ignores time scale. Tweens on both clocks are
  // mixed here and must all arrive.
  DOSizeDelta(*r, {200, 200}, 1).SetUpdate(true);
  DOFade(*img, 0, 1);
  DOFade(*group, 0.5f, 1);
  // This tween and the fade above both write the image's colour. The checks below look at red and
  // green, which the fade must leave alone.
  DOColor(*img, {1, 0, 0, 1}, 1);
  DOFillAmount(*img, 0.2f, 1);
  DOFloat(*mat, 1, "_M_GradientSlider", 1).SetUpdate(true);
  // The tweens last one second each, and these default-length steps have to take them past their
  // end.
  for (int i = 0; i < 70; ++i) world.Step();
  EXPECT_NEAR(r->anchoredPosition.x, 100, 1e-3);
  EXPECT_NEAR(r->sizeDelta.y, 200, 1e-3);
  EXPECT_NEAR(img->color.r, 1, 1e-3);
  EXPECT_NEAR(img->color.g, 0, 1e-3);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3);
  EXPECT_NEAR(img->fillAmount, 0.2f, 1e-3);
  EXPECT_NEAR(mat->GetFloat("_M_GradientSlider"), 1, 1e-3);
  // The component is the target, and a tween dies untouched with its object.
  DOAnchorPosX(*r, 500, 1);
  // A result of 1 shows two things: the RectTransform itself is the key to kill by, and the
  // finished tweens on it are no longer counted.
  EXPECT_EQ(DOTween::Kill(r), 1);
  DOAnchorPosY(*r, 500, 1);
  world.DestroyImmediate(&r->gameObject());
  // The rectangle is gone by now, so this step must drop the tween without writing to it. From
  // here on r must not be used.
  world.Step();
  EXPECT_EQ(DOTween::TotalPlaying(), 0);
}

TEST_F(UiScreensTest, UiParticlesAreDrawnInTheRectanglesFrame) {
  RectTransform* r = Box("burst", canvasObject, 270, 480, 10, 10);
  auto* ps = r->gameObject().AddComponent<ParticleSystem>();
  // With no speed the particles stay at the rectangle's centre, and with no loop or emission rate
  // the only ones alive are those emitted by hand.
  ps->main.startSpeed = 0;
  ps->main.startSize = 12;
  ps->main.loop = false;
  ps->emission.rateOverTime = 0;
  auto* ui = r->gameObject().AddComponent<UIParticle>();
  ui->sprite = "disc";
  ps->Emit(7);
  EXPECT_EQ(ui->Quads().size(), 7u);
  UiDrawList list;
  list.Build(world, 540, 960);
  // All seven particles use one sprite and must share a single batch.
  ASSERT_EQ(list.batches().size(), 1u);
  const UiTriangles& t = list.batches().front().triangles;
  // A particle of size 12 is a disc of radius 6 with area 36 * pi. The discs lie on top of one
  // another, but the area is summed per triangle, so all seven count. Two percent allows for
  // circles made of triangles.
  EXPECT_NEAR(UiGeometry::Area(t), 7 * kPi * 36, 7 * kPi * 36 * 0.02);
  EXPECT_TRUE(UiGeometry::Covers(t, {270, 480}));
}

struct NestedCase {
  const char* name;
  float angle;       // the panel's turn, degrees
  Vector2 scale;     // the panel's scale
  Vector2 offset;    // the marker's place in the middle rectangle
  float groupAlpha;  // a canvas group on the middle rectangle (1: none)
  float keptShare;   // how much of the marker the panel's mask leaves
  friend void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.name; }
};

class UiNestedDrawTest : public UiScreensTest, public ::testing::WithParamInterface<NestedCase> {};

// A marker three rectangles down a turned, scaled panel with a mask: it is drawn at the screen
// corners its rectangle maps to, faded by the groups above it, and cut by the mask.
TEST_P(UiNestedDrawTest, DeepRectanglesAreDrawnWhereTheyMapAndCutByTheMask) {
  const NestedCase& c = GetParam();
  RectTransform* panel = Box("panel", canvasObject, 270, 480, 200, 200);
  panel->SetLocalAngle(c.angle);
  panel->gameObject().transform().SetLocalScale({c.scale.x, c.scale.y, 1});
  panel->gameObject().AddComponent<RectMask2D>();
  RectTransform* middle = Box("middle", &panel->gameObject(), 0, 0, 0, 0);
  middle->Stretch();
  // Stretched anchors with a size of -40 leave the middle rectangle 20 short of the panel on each
  // side, 160 by 160.
  middle->sizeDelta = {-40, -40};
  if (c.groupAlpha < 1) middle->gameObject().AddComponent<CanvasGroup>()->alpha = c.groupAlpha;
  RectTransform* marker = Box("marker", &middle->gameObject(), c.offset.x, c.offset.y, 60, 40);
  marker->anchorMin = marker->anchorMax = {0.5f, 0.5f};
  marker->gameObject().AddComponent<Image>()->color = {1, 1, 1, 0.75f};
  // A group multiplies the alpha of what is below it: 0.75 * 0.5 = 0.375. These values are exact
  // in binary, which the exact match in DrawnWithAlpha needs.
  const UiTriangles drawn = DrawnWithAlpha(0.75f * c.groupAlpha);
  ASSERT_FALSE(drawn.empty());
  Vector2 corners[4];
  marker->GetScreenCorners(corners);
  // Turning keeps area and scaling multiplies it by both factors, so 1.5 by 0.5 turns 2400 into
  // 1800.
  const float full = 60 * 40 * std::abs(c.scale.x * c.scale.y);
  EXPECT_NEAR(UiGeometry::Area(drawn), full * c.keptShare, full * 0.01f);
  // Only an uncut marker has all its vertices on its own corners. The mask adds new ones along its
  // edge, so the cut cases are checked by area alone.
  if (c.keptShare == 1) {
    for (const UiVertex& v : drawn)
      EXPECT_TRUE(std::any_of(std::begin(corners), std::end(corners),
                              [&](const Vector2& k) { return glm::length(k - v.position) < 1e-3f; }))
          << v.position.x << ", " << v.position.y;
  }
}

// With an offset of 100 the marker's centre lies on the panel's right edge, so 30 of its 60 units
// stick out. The panel's turn and scale apply to mask and marker alike, so the kept share is a
// half in both masked cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiNestedDrawTest,
    ::testing::Values(NestedCase{"plain", 0, {1, 1}, {0, 0}, 1, 1},
                      NestedCase{"turned_and_scaled", 30, {1.5f, 0.5f}, {20, 10}, 1, 1},
                      NestedCase{"faded_by_a_group", -45, {1, 1}, {0, 0}, 0.5f, 1},
                      // Half the marker's width past the panel's right edge (the middle is 160 wide).
                      NestedCase{"half_outside_the_mask", 0, {1, 1}, {100, 0}, 1, 0.5f},
                      NestedCase{"turned_half_outside_the_mask", 90, {2, 2}, {100, 0}, 1, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiScreensTest, SafeAreaIsTheWholeScreenUnlessInsetsAreSet) {
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
  Screen::SetSafeAreaInsets(0, 0, 60, 30);  // a notch at the top, a bar at the bottom
  // The bottom inset of 30 lifts the rectangle's y, and both insets shorten it: 960 - 60 - 30 =
  // 870.
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 30, 540, 870}));
  Screen::SetSafeAreaInsets(400, 400, 0, 0);  // insets wider than the screen are cut to it
  // Left and right insets of 400 add up to more than the width of 540. The width stops at 0 and
  // does not become -260.
  EXPECT_EQ(Screen::safeArea().width, 0);
}

}  // namespace

// A gallery of what the screens are built from, drawn in a real window and checked by the colour
// of known points: sliced panels, PNG and SVG pictures, a radial ring, a turned hand over a button
// in a dimmed screen with its hole, outlined rich text with an inline gem, and a bar above a 3D
// object.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Sprite.hpp"
#include "tests/engine/UiFixture.hpp"
#include "tests/window/TestWindow.hpp"

using namespace engine;

namespace {

// Channels from 0 to 255, kept as int so that expected and measured values can be subtracted
// without wrapping.
struct Rgb {
  int r, g, b;
};

// Gives each test an empty canvas with a plain background and helpers to place boxes and to check
// the colour of a screen point. Layout positions have their origin at the bottom left, while the
// window reads pixels from the top left; At does the conversion.
class UiGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
    // Pictures are found by name, so both folders, the game's own and the tests', are loaded
    // before any image is made.
    SpriteLibrary::LoadFolder(COILFIRE_SOURCE_DIR "/assets/ui");
    SpriteLibrary::LoadFolder(COILFIRE_TEST_ASSETS "/ui");
    window = std::make_unique<DesktopWindow>(world, testing_window::Options());
    ASSERT_TRUE(window->ok()) << window->error();
    canvasObject = world.CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    // The upper part only: the 3D scene shows below it.
    RectTransform* back = Box("Background", canvasObject, 270, 650, 540, 620);
    back->gameObject().AddComponent<Image>()->color = {0.62f, 0.58f, 0.78f, 1};
  }
  // The sprite library is shared by the whole process, so it is emptied for the next test.
  // GoogleTest also calls this after a skipped SetUp, when there may be no window or canvas.
  void TearDown() override { SpriteLibrary::Reset(); }

  // x and y give the centre of the box, measured from the parent's lower-left corner: a box at 40,
  // 40 of size 80 x 80 exactly fills an 80 x 80 parent.
  RectTransform* Box(const char* name, GameObject* parent, float x, float y, float w, float h) {
    return ui_test::Box(world, name, parent, x, y, w, h);
  }
  Image* Picture(const char* name, GameObject* parent, const char* sprite, float x, float y, float w, float h) {
    auto* img = Box(name, parent, x, y, w, h)->gameObject().AddComponent<Image>();
    img->sprite = sprite;
    return img;
  }
  // The colour at a screen point (origin bottom-left).
  Rgb At(Vector2 p) {
    unsigned char px[4] = {0, 0, 0, 0};
    // Turns the point over for the window: y = 745 is read at row 215. This is an EXPECT because
    // an ASSERT can't be used in a function that returns a value; after a failed read the colour
    // is whatever px holds, which starts out black.
    EXPECT_TRUE(window->ReadPixel(static_cast<int>(p.x), 960 - static_cast<int>(p.y), px));
    return {px[0], px[1], px[2]};
  }
  // Each channel is compared on its own, so a failure shows which one is off. The tolerance
  // absorbs rounding and blending; callers widen it for dimmed, lit or small targets.
  void ExpectColor(Vector2 p, Rgb want, const char* what, int tolerance = 14) {
    const Rgb got = At(p);
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
  }

  // Declared before the window, which draws it, so that the window is destroyed first.
  World world;
  std::unique_ptr<DesktopWindow> window;
  GameObject* canvasObject = nullptr;
};

// The Background image's colour in bytes: 0.62, 0.58 and 0.78 times 255. The two must be changed
// together.
constexpr Rgb kBackground{158, 148, 199};
constexpr Rgb kCream{255, 246, 230};
constexpr Rgb kInk{30, 36, 51};

TEST_F(UiGalleryTest, EveryKindOfPictureIsDrawnWhereTheLayoutPutsIt) {
  // Three sizes of one sliced panel.
  std::vector<RectTransform*> panels;
  // Each entry is the centre x, the width and the height. Only the first names the tuple type; the
  // others take it from there.
  for (auto [x, w, h] : {std::tuple{80.0f, 110.0f, 110.0f}, {230.0f, 170.0f, 90.0f}, {420.0f, 180.0f, 130.0f}}) {
    Image* p = Picture("Panel", canvasObject, "panel", x, 860, w, h);
    p->type = ImageType::Sliced;
    // Kept so that the same three points can be checked on each size: slicing must stretch the
    // middle and leave the border and corners alone.
    panels.push_back(&p->rectTransform());
  }
  Picture("Png", canvasObject, "quarters", 80, 720, 100, 100);
  Picture("Svg", canvasObject, "coin", 230, 720, 100, 100);
  Image* ring = Picture("Ring", canvasObject, "ring", 420, 720, 120, 120);
  ring->type = ImageType::Filled;
  ring->fillMethod = FillMethod::Radial360;
  ring->fillOrigin = 2;  // from the top, clockwise
  // 30 % of the circle is 108 degrees, so the filled part ends a little past three o'clock.
  ring->fillAmount = 0.3f;
  ring->color = {0.2f, 0.8f, 0.3f, 1};

  // Rich text with an inline gem, outlined.
  RectTransform* priceRect = Box("Price", canvasObject, 270, 620, 300, 70);
  auto* price = priceRect->gameObject().AddComponent<Text>();
  price->text = "<sprite name=\"gem\"> 50";
  price->fontSize = 56;
  price->fontStyle = FontStyle::Bold;
  priceRect->gameObject().AddComponent<Outline>()->effectDistance = {3, -3};

  // The tutorial: the pointed button shows through a hole in the dim, the other is dimmed, and
  // the hand, turned, points at the pointed one.
  int pointedClicks = 0, otherClicks = 0;
  Image* pointed = Picture("Pointed", canvasObject, "button", 270, 470, 220, 90);
  pointed->type = ImageType::Sliced;
  auto* pointedButton = pointed->gameObject().AddComponent<Button>();
  // No tint for the button's states, so the checks below can compare the sprite's own colours.
  pointedButton->useColorTint = false;
  // The subscriptions are held in locals to the end of the test, past the clicks made there.
  auto s1 = pointedButton->onClick.Subscribe([&] { ++pointedClicks; });
  Image* other = Picture("Other", canvasObject, "button_gem", 270, 380, 220, 70);
  other->type = ImageType::Sliced;
  auto* otherButton = other->gameObject().AddComponent<Button>();
  otherButton->useColorTint = false;
  auto s2 = otherButton->onClick.Subscribe([&] { ++otherClicks; });
  // The hole is 8 units wider on each side and 7 higher than the button, so the dim's edge doesn't
  // touch the button's outline.
  Image* hole = Picture("Hole", canvasObject, "button", 270, 470, 236, 104);
  // The hole lies over the button and would otherwise take its click.
  hole->raycastTarget = false;
  auto* mask = hole->gameObject().AddComponent<Mask>();
  // Inverted, the mask shows its child only outside the shape, which cuts the hole; its own
  // graphic stays hidden, so that the button is seen through it.
  mask->inverted = true;
  mask->showMaskGraphic = false;
  RectTransform* dim = Box("Dim", &hole->gameObject(), 0, -0, 540, 260);
  // The dim is a child of the hole, so it is anchored to the hole's centre. It covers the full
  // width of 540 and y from 340 to 600.
  dim->anchorMin = dim->anchorMax = {0.5f, 0.5f};
  // Black at 0.6 leaves 40 % of what lies below: the background 158, 148, 199 becomes 63, 59, 80,
  // the value checked later.
  dim->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.6f};
  Image* hand = Picture("Hand", canvasObject, "hand", 0, 0, 90, 90);
  hand->raycastTarget = false;
  // Placed from the button's position, down and to the right, which leaves the button's left half
  // free for the colour check and the click.
  hand->rectTransform().SetPosition(pointed->rectTransform().position() + Vector3(70, -45, 0));
  hand->rectTransform().SetLocalAngle(30);

  // A bar above a 3D object, on a world-space canvas.
  GameObject* camObj = world.CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  camObj->transform().SetLocalPosition({0, 0, -8});
  GameObject* ball = world.CreateGameObject("Ball");
  ball->transform().SetLocalPosition({0, -3.3f, 0});
  ball->AddComponent<MeshFilter>(Mesh::Sphere(0.6f, 16, 12));
  auto material = Material::Create(Shader::Find("Standard"));
  material->SetColor(Color{0.9f, 0.4f, 0.2f, 1});
  ball->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  GameObject* barObj = world.CreateGameObject("Bar");
  auto* barCanvas = barObj->AddComponent<Canvas>();
  barCanvas->renderMode = RenderMode::WorldSpace;
  // 160 x 24 canvas units at a scale of 0.01 make a bar of 1.6 x 0.24 in the world. Its lower edge
  // is at -2.52, just above the ball's top at -2.7.
  barObj->GetComponent<RectTransform>()->sizeDelta = {160, 24};
  barObj->transform().SetLocalPosition({0, -2.4f, 0});
  barObj->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  auto* bar = barObj->AddComponent<Image>();
  bar->material = Material::Create(Shader::Find("UI/DamageBar"));
  // A is the current health and B the trailing layer: the bar shows health up to 0.5, the trail
  // from 0.5 to 0.8 and the lost part beyond. The three points checked lie inside these stretches.
  bar->material->SetFloat("_DamageSliderA", 0.5f);
  bar->material->SetFloat("_DamageSliderB", 0.8f);

  for (int i = 0; i < 3; ++i) window->Frame();
  const auto shot = std::filesystem::temp_directory_path() / "coilfire-ui-gallery.png";
  // Saved before any colour is checked, so the picture is there to look at when a check fails.
  ASSERT_TRUE(window->SaveScreenshot(shot.string()));

  for (RectTransform* p : panels) {
    const Rect r = p->ScreenRect();
    ExpectColor(r.center(), kCream, "panel face");
    // Fixed distances from the edge, the same for each size: 4 pixels in lies on the outline, and
    // 2 pixels in from the corner is still outside the rounding. If the border were stretched with
    // the panel, the larger ones would fail.
    ExpectColor({r.xMin() + 4, r.center().y}, kInk, "panel outline, kept thin at every size");
    ExpectColor({r.xMin() + 2, r.yMax() - 2}, kBackground, "panel corner, kept round at every size");
  }
  // The picture is 100 wide around (80, 720), so 25 to each side hits the middle of a quarter.
  // Four different colours also show that it is neither flipped nor turned.
  ExpectColor({55, 745}, {0, 170, 170}, "png top left");
  ExpectColor({105, 745}, {220, 0, 200}, "png top right");
  ExpectColor({55, 695}, {250, 220, 0}, "png bottom left");
  ExpectColor({105, 695}, {30, 36, 51}, "png bottom right");
  ExpectColor({230, 745}, {255, 200, 61}, "svg coin face");
  auto onRing = [](float turn) {
    // Starts at the top, 90 degrees, and goes clockwise: a turn of 0.1 is 54 degrees, and 0.25 is
    // 0 degrees, the rightmost point. The radius of 47.5 falls on the band of the ring.
    const float a = glm::radians(90 - turn * 360);
    return Vector2(420 + std::cos(a) * 47.5f, 720 + std::sin(a) * 47.5f);
  };
  ExpectColor(onRing(0.1f), {51, 204, 77}, "ring at 10 %");
  // 25 % and 35 % lie close on either side of the fill's end at 30 %.
  ExpectColor(onRing(0.25f), {51, 204, 77}, "ring at 25 %");
  ExpectColor(onRing(0.35f), kBackground, "ring past its 30 %");
  ExpectColor(onRing(0.6f), kBackground, "ring at 60 %");

  const TextLayout layout = RichText::LayoutOf(*price, priceRect->rect());
  // An ASSERT, since both pieces are indexed below: the gem first, then the number.
  ASSERT_EQ(layout.pieces.size(), 2u);
  ExpectColor(priceRect->LocalToScreen(layout.pieces[0].rect.center()), {63, 208, 255}, "inline gem", 24);
  const Rect number = layout.pieces[1].rect;
  const Vector2 nlo = priceRect->LocalToScreen(number.min()), nhi = priceRect->LocalToScreen(number.max());
  // ReadPixels wants the upper-left corner, so the block's top comes from the higher y, nhi.
  const auto block = window->ReadPixels(static_cast<int>(nlo.x), 960 - static_cast<int>(nhi.y),
                                        static_cast<int>(nhi.x - nlo.x), static_cast<int>(nhi.y - nlo.y));
  int white = 0, black = 0;
  // Four bytes to a pixel, the fourth of which is not looked at. Glyphs are counted, not probed at
  // fixed points, because where their strokes fall depends on the font. The strict limits leave
  // out most blended edge pixels.
  for (std::size_t i = 0; i + 3 < block.size(); i += 4) {
    if (block[i] > 230 && block[i + 1] > 230 && block[i + 2] > 230) ++white;
    if (block[i] < 40 && block[i + 1] < 40 && block[i + 2] < 40) ++black;
  }
  EXPECT_GT(white, 150) << "the number's glyphs";
  EXPECT_GT(black, 150) << "their outline";

  // 70 left of the button's centre, away from the hand.
  ExpectColor({200, 470}, {91, 209, 106}, "pointed button, undimmed in the hole");
  ExpectColor({200, 380}, {25, 57, 96}, "other button, dimmed", 20);
  ExpectColor({30, 560}, {63, 59, 80}, "dimmed background", 20);
  ExpectColor({30, 620}, kBackground, "background above the dim");
  // A point of the hand's palm, found through its turned rectangle.
  ExpectColor(hand->rectTransform().LocalToScreen({5.6f, -19.7f}), {255, 255, 255}, "hand", 30);

  const Rect barRect = barObj->GetComponent<RectTransform>()->ScreenRect();
  const Vector3 above = cam->WorldToScreenPoint({0, -2.4f, 0});
  // The bar's rectangle on the screen must agree with where the camera projects the same world
  // position.
  EXPECT_NEAR(barRect.center().x, above.x, 1);
  // Maps a share of the bar's width to a screen point, so that the checks read in the same units
  // as the sliders.
  auto barAt = [&](float t) { return Vector2(barRect.xMin() + barRect.width * t, barRect.center().y); };
  ExpectColor(barAt(0.3f), {89, 217, 77}, "bar: current health");
  ExpectColor(barAt(0.65f), {255, 255, 255}, "bar: trailing layer");
  ExpectColor(barAt(0.9f), {28, 28, 40}, "bar: lost part", 24);
  // The wide tolerance is for the shading of the lit sphere.
  ExpectColor({270, cam->WorldToScreenPoint({0, -3.3f, 0}).y}, {200, 90, 45}, "the ball under the bar", 60);

  // The hole passes a real click to the pointed button; the dim keeps it from the other.
  window->InjectClick(200, 960 - 470);
  // InjectClick counts from the top, hence 960 minus the y of each button.
  window->InjectClick(200, 960 - 380);
  // The injected clicks take effect as frames run, so the counts are read only after these.
  for (int i = 0; i < 3; ++i) window->Frame();
  EXPECT_EQ(pointedClicks, 1);
  EXPECT_EQ(otherClicks, 0);
}

TEST_F(UiGalleryTest, TilesFillsMasksAndTheBarMaterialsShowAsTheirKindsSay) {
  // Tiles of the 32 px quarters at 40 px, from the lower-left corner, the last row cut.
  Image* tiles = Picture("Tiles", canvasObject, "quarters", 100, 880, 120, 60);
  // A multiplier of 0.8 makes each 32-pixel tile 40 wide. The 120 x 60 box then holds three
  // columns and one and a half rows.
  tiles->type = ImageType::Tiled;
  tiles->pixelsPerUnitMultiplier = 0.8f;
  // A square picture in a wide box keeps its aspect, centred.
  Picture("Aspect", canvasObject, "quarters", 330, 880, 200, 80)->preserveAspect = true;
  // 40 % of a bar, from the left.
  Image* fill = Box("Fill", canvasObject, 100, 780, 160, 30)->gameObject().AddComponent<Image>();
  fill->color = {0.9f, 0.1f, 0.1f, 1};
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  // The box runs from x = 20 to 180, so the fill ends at 20 + 64 = 84.
  fill->fillAmount = 0.4f;
  // A rectangular mask cuts a larger child; a round mask (the coin's outline) rounds a square.
  RectTransform* clip = Box("Clip", canvasObject, 330, 780, 100, 50);
  clip->gameObject().AddComponent<RectMask2D>();
  // Centred in the clip and much larger than it, so whatever shows beyond the clip's 100 x 50
  // means that the mask failed.
  Box("Wide", &clip->gameObject(), 50, 25, 300, 300)->gameObject().AddComponent<Image>()->color = {0.1f, 0.2f, 0.9f, 1};
  Image* round = Picture("Round", canvasObject, "coin", 470, 780, 80, 80);
  // Only the coin's shape is used; with its graphic shown, the coin itself would be drawn as well.
  round->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
  Box("Square", &round->gameObject(), 40, 40, 80, 80)->gameObject().AddComponent<Image>()->color = {0.1f, 0.8f, 0.2f,
                                                                                                    1};
  // The experience ring's gradient slider at half, from the top, clockwise.
  Image* gradient = Box("Gradient", canvasObject, 100, 650, 100, 100)->gameObject().AddComponent<Image>();
  gradient->color = {0.95f, 0.75f, 0.1f, 1};
  gradient->material = Material::Create(Shader::Find("UI/GradientSlider"));
  // Half a turn clockwise from the top covers the right half.
  gradient->material->SetFloat("_M_GradientSlider", 0.5f);
  // A band of shine across a dark button.
  Image* shiny = Box("Shiny", canvasObject, 330, 650, 200, 60)->gameObject().AddComponent<Image>();
  shiny->color = {0.1f, 0.1f, 0.3f, 1};
  shiny->material = Material::Create(Shader::Find("UI/Shine"));
  shiny->material->SetFloat("_ShineAlpha", 1);
  // Puts the band in the middle of the button, where it is read 12 to the right of the centre.
  shiny->material->SetFloat("_ShinePosition", 0.5f);
  // Rich text: a red word and an italic one.
  RectTransform* wordsRect = Box("Words", canvasObject, 270, 500, 500, 80);
  auto* words = wordsRect->gameObject().AddComponent<Text>();
  words->text = "<color=#ff2020>RED</color> <i>slant</i>";
  words->fontSize = 48;

  for (int i = 0; i < 3; ++i) window->Frame();
  const auto shot = std::filesystem::temp_directory_path() / "coilfire-ui-gallery-kinds.png";
  ASSERT_TRUE(window->SaveScreenshot(shot.string()));

  // Tile (i, j) from the lower-left starts at (40 + 40 i, 850 + 40 j).
  for (int i = 0; i < 3; ++i) {
    const float x = 40 + 40.0f * static_cast<float>(i);
    ExpectColor({x + 10, 850 + 30}, {0, 170, 170}, "tile's top left");
    ExpectColor({x + 30, 850 + 10}, {30, 36, 51}, "tile's bottom right");
    // The second row starts at 890 and the box ends at 910, so only the lower half of the picture
    // is left, and its bottom colour shows.
    ExpectColor({x + 10, 890 + 10}, {250, 220, 0}, "cut tile's bottom left");
  }
  // The square picture shrinks to 80 x 80, from x = 290 to 370. The point at 260 below lies inside
  // the 200-wide box but beside the picture.
  ExpectColor({330 - 20, 880 + 20}, {0, 170, 170}, "kept aspect: top left");
  ExpectColor({330 + 20, 880 - 20}, {30, 36, 51}, "kept aspect: bottom right");
  ExpectColor({330 - 70, 880}, kBackground, "kept aspect: nothing beside it");
  ExpectColor({20 + 160 * 0.2f, 780}, {230, 26, 26}, "fill at 20 %");
  ExpectColor({20 + 160 * 0.6f, 780}, kBackground, "fill past its 40 %");
  ExpectColor({330, 780}, {26, 51, 230}, "inside the rectangular mask");
  // The mask reaches up to 805 and right to 380, so this point and the next lie 10 outside it.
  ExpectColor({330, 815}, kBackground, "above the rectangular mask");
  ExpectColor({390, 780}, kBackground, "beside the rectangular mask");
  ExpectColor({470, 780}, {26, 204, 51}, "inside the round mask");
  // 36 out in both directions is about 51 from the centre, beyond the coin's radius of at most 40
  // but still inside the square child.
  ExpectColor({470 - 36, 780 + 36}, kBackground, "corner cut by the round mask");
  ExpectColor({100 + 30, 650}, {242, 191, 26}, "gradient slider: right half drawn");
  ExpectColor({100 - 30, 650}, kBackground, "gradient slider: left half not yet");
  const Rgb band = At({330 + 12, 650}), edge = At({330 - 90, 650});
  // Compared with the button's own edge, not with a fixed colour, so the exact strength of the
  // shine doesn't matter.
  EXPECT_GT(band.r, edge.r + 80) << "the shine brightens its band";
  EXPECT_NEAR(edge.b, 77, 14) << "the button outside the band";

  const TextLayout layout = RichText::LayoutOf(*words, wordsRect->rect());
  // The first piece is the coloured word; the block read below is cut to its rectangle, so the
  // italic word isn't counted.
  ASSERT_FALSE(layout.pieces.empty());
  const Rect red = layout.pieces[0].rect;
  const Vector2 lo = wordsRect->LocalToScreen(red.min()), hi = wordsRect->LocalToScreen(red.max());
  const auto block = window->ReadPixels(static_cast<int>(lo.x), 960 - static_cast<int>(hi.y),
                                        static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y));
  int reds = 0;
  // The tag's #ff2020 is 255, 32, 32, so the limits accept the solid parts of the letters and drop
  // those blended with the background.
  for (std::size_t i = 0; i + 3 < block.size(); i += 4)
    if (block[i] > 220 && block[i + 1] < 70 && block[i + 2] < 70) ++reds;
  EXPECT_GT(reds, 150) << "the tag's colour on its word";
}

}  // namespace

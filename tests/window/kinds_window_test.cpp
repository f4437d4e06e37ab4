/*
 * Builds a snake of mixed segment kinds on a winding path without loading a stage, draws it from
 * above and looks for each kind's colour in the pixels read back. It then breaks one shield by
 * hits and checks that the shield's colour has left the picture. The hooks for seen kinds, saving
 * and sound are replaced first, so the run needs neither a save nor audio. Shows does the colour
 * test, and the kinds list and the looks table must stay in step because segments and colours are
 * picked from them by index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SegmentTag.hpp"
#include "game/snake/SnakeAudio.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/snake/kinds/SegmentShielded.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "tests/window/TestWindow.hpp"

using namespace engine;

namespace {

// Whether some pixel of the block is the colour, lit anywhere from dim to full.
bool Shows(const std::vector<unsigned char>& px, const Color& c) {
  // The squared length of the colour, used as a divisor below, so the colour must not be black.
  const float cc = c.r * c.r + c.g * c.g + c.b * c.b;
  // Four bytes make a pixel and the fourth is ignored. An empty block has no match.
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    const float r = px[i] / 255.0f, g = px[i + 1] / 255.0f, b = px[i + 2] / 255.0f;
    // The brightness at which the colour comes closest to the pixel. For the Basic green (0.30,
    // 0.65, 0.30) a half-lit pixel (0.15, 0.325, 0.15) gives 0.30125 / 0.6025 = 0.5.
    const float k = (r * c.r + g * c.g + b * c.b) / cc;
    // The lower bound matters: a black pixel gives k = 0 and would otherwise match every colour.
    if (k < 0.4f || k > 1.05f) continue;
    // Each channel may be off by 0.025, about 6 steps of 255, which leaves room for rounding but
    // keeps other hues out.
    if (std::abs(r - k * c.r) < 0.025f && std::abs(g - k * c.g) < 0.025f && std::abs(b - k * c.b) < 0.025f) return true;
  }
  return false;
}

// A snake of every kind crawling down the screen, seen from above: each kind in its own colour,
// the new-kind pins over the first of each kind, a shield broken by hits. COILFIRE_KINDS_SHOT
// names a file to keep the picture in.
TEST(KindsWindowTest, ASnakeOfMixedKindsShowsEachKindInItsOwnLook) {
  std::string why;
  if (!DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  std::vector<std::string> seen;
  // The tags record into this local list, which is counted at the end.
  game::SegmentTag::seenSegments = [&seen] { return &seen; };
  game::SegmentTag::saveAllProgress = [] {};
  game::SnakeAudio::playSfx = [](int, float) {};
  World world;
  const engine::WindowOptions o = testing_window::Options();
  DesktopWindow window(world, o);
  ASSERT_TRUE(window.ok()) << window.error();
  game::GameManager::SetIsPaused(false);

  world.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
  GameObject* camObj = world.CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  // The target lies half a unit further along z than the camera, because a view straight down
  // would run parallel to the Y axis.
  camObj->transform().SetLocalPosition({0, 21, 16});
  camObj->transform().LookAt({0, 0, 16.5f});

  std::vector<Vector3> points;
  // 13 points, 3 units apart in z from -2 to 34, swinging up to 2.5 to either side: i = 1 gives x
  // of about 1.96 and z = 1.
  for (int i = 0; i <= 12; ++i) points.emplace_back(std::sin(i * 0.9f) * 2.5f, 0, -2.0f + i * 3.0f);
  GameObject* pathObject = world.CreateGameObject("Path");
  auto* spline = pathObject->AddComponent<SplineContainer>();
  spline->spline = Spline(points);
  auto* path = pathObject->AddComponent<game::SnakePath>();
  path->spline.Reset(spline);
  path->entranceOffset = 20;

  const std::vector<std::string> kinds = {"Basic",     "Armored", "Shielded", "Layer",       "Invulnerable",
                                          "Explosive", "Furious", "Healer",   "Regenerator", "Basic"};
  auto so = std::make_unique<game::SnakeSO>();
  so->typePerSegment.values = kinds;
  so->speed = 0.6f;
  game::SnakeController* snake = game::SnakeBuilder::CreateSnake(so.get(), path, 28);
  ASSERT_NE(snake, nullptr);
  // One second of crawling brings the segments into view before the pixels are read.
  for (int i = 0; i < 60; ++i) window.Frame();
  const std::vector<std::pair<const char*, Color>> looks = {
      {"Basic", {0.30f, 0.65f, 0.30f, 1}},        {"Armored", {0.55f, 0.60f, 0.68f, 1}},
      {"Shielded", {0.20f, 0.55f, 0.95f, 1}},     {"Layer", {0.85f, 0.55f, 0.20f, 1}},
      {"Invulnerable", {0.60f, 0.35f, 0.85f, 1}}, {"Explosive", {0.45f, 0.08f, 0.10f, 1}},
      {"Furious", {1.0f, 0.45f, 0.05f, 1}},       {"Healer", {0.95f, 0.75f, 0.85f, 1}},
      {"Regenerator", {0.35f, 0.85f, 0.65f, 1}}};
  const std::vector<unsigned char> before = window.ReadPixels(0, 0, 540, 960);
  // Without this check a failed read would be reported as nine missing kinds.
  ASSERT_FALSE(before.empty());
  for (const auto& [kind, colour] : looks) EXPECT_TRUE(Shows(before, colour)) << kind;

  // Hits break the shield: its scales take the basic look, its badge goes.
  auto* shielded = dynamic_cast<game::SegmentShielded*>(snake->OnlyBodySegments()[2]);
  // Body segment 2 is the third name in the kinds list, "Shielded"; a change to that order makes
  // the cast fail here.
  ASSERT_NE(shielded, nullptr);
  // The shield is hit until it gives way, with a limit of 40 hits of 10 so that an unbreakable one
  // cannot hang the test.
  for (int i = 0; i < 40 && shielded->IsProtected(); ++i)
    shielded->ModifyHealth(-10, game::TypeFeedback::Damage, game::TypeDamage::Default);
  EXPECT_FALSE(shielded->IsProtected());
  snake->OnlyBodySegments()[1]->ModifyHealth(-25, game::TypeFeedback::Damage, game::TypeDamage::Default);
  for (int i = 0; i < 30; ++i) window.Frame();
  // The whole block is searched, so nothing else on screen may show this blue. Index 2 is the
  // Shielded row of the looks table.
  EXPECT_FALSE(Shows(window.ReadPixels(0, 0, 540, 960), looks[2].second));
  // Every kind met is pinned once (the first pin of a kind reserves it for the others).
  EXPECT_EQ(seen.size(), 8u);

  const char* keep = std::getenv("COILFIRE_KINDS_SHOT");
  const std::filesystem::path shot =
      keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "coilfire_kinds_window.png";
  ASSERT_TRUE(window.SaveScreenshot(shot.string()));
  EXPECT_TRUE(std::filesystem::exists(shot));
  // Only the picture in the temporary folder is removed; one that was asked for by name stays.
  if (!keep) std::filesystem::remove(shot);
  game::SegmentTag::seenSegments = nullptr;
  game::SegmentTag::saveAllProgress = nullptr;
  game::SnakeAudio::Reset();
}

}  // namespace

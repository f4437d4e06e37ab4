/*
 * Draws small hand-made scenes and compares single pixels with colours worked out from the
 * material settings. The fixture sets up resources, window and camera in that order, and its
 * helpers place models and read back the colour at a world point. Probes read the frame drawn
 * last, so a material change shows up in them only after another Frame call. The texture test sets
 * up its own world and window instead, because its assets come from a temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialAsset.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Spline.hpp"
#include "game/snake/SnakeAnimations.hpp"
#include "tests/window/TestWindow.hpp"

using namespace engine;

namespace {

// The lit programs' shading of a face turned straight up.
float UpShade() { return 0.45f + 0.55f * glm::normalize(Vector3(0.35f, 1.0f, -0.45f)).y; }

// Scales the three colour channels and leaves alpha alone. For a face turned up the factor is
// about 0.93, so a green of 0.62 is expected at about 0.575.
Color Shaded(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Holds one world, window and camera for each test, with helpers that go from a world point to the
// colour drawn there.
class RenderWindowTest : public ::testing::Test {
 protected:
  // A skip or a failed assertion in here also keeps the test body from running, so the bodies can
  // use window and camera without checking them.
  void SetUp() override {
    std::string why;
    if (!DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
    world.Service<Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
    window = std::make_unique<DesktopWindow>(world, testing_window::Options());
    ASSERT_TRUE(window->ok()) << window->error();
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    // The camera stands above and behind the origin and looks down along positive z, so the tops
    // of the models are in view.
    cam->transform().SetPosition({0, 9, -7});
    cam->transform().LookAt({0, 0, 9});
  }

  // Gives each model a material of its own under the model's name, so colouring one leaves the
  // others as they are.
  GameObject* Model(const std::string& name, MeshPtr mesh, const std::string& shader, const Color& color,
                    const Vector3& at) {
    GameObject* g = world.CreateGameObject(name);
    g->transform().SetPosition(at);
    g->AddComponent<MeshFilter>(std::move(mesh));
    auto material = Material::Create(Shader::Find(shader), name);
    material->SetColor(color);
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return g;
  }

  // The drawn colour at a world point, from the frame drawn last.
  Color ProbeAt(const Vector3& worldPoint) {
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    // Floor picks the pixel that contains the point. The row is flipped because screen y counts
    // from the bottom and pixel rows from the top.
    const int x = static_cast<int>(std::floor(s.x)),
              y = window->drawableHeight() - 1 - static_cast<int>(std::floor(s.y));
    const auto px = window->ReadPixels(x, y, 1, 1);
    // A failed read, such as a point outside the picture, gives -1 in each channel. That is at
    // least 1 away from a real colour, so Close rejects it.
    if (px.size() != 4) return {-1, -1, -1, -1};
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
  }

  // Compares channel by channel and ignores alpha. The default tolerance is about 9 steps of 255,
  // which leaves room for rounding.
  static bool Close(const Color& a, const Color& b, float tolerance = 0.035f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  static std::string Show(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
  }

  World world;
  // Declared after the world so that it is destroyed first, as the window is built on a reference
  // to that world.
  std::unique_ptr<DesktopWindow> window;
  Camera* camera = nullptr;
};

// The path lies a hair above the ground, as in every stage: the depth buffer keeps each where it
// is, so probes just inside and just outside its edges find path and ground, never the other.
// A snake segment behind a crate stays hidden although it is drawn last, and a see-through
// effect made before everything else still tints both the path and the ground under it.
TEST_F(RenderWindowTest, PathEdgesHaveNoTeethHiddenThingsStayHiddenAndEffectsTintWhatIsUnder) {
  // An alpha of one half makes the expected mix easy to work out: half effect, half whatever lies
  // beneath.
  const Color effect{1, 1, 1, 0.5f};
  GameObject* glow = Model("Effect", Mesh::Quad(6, 3), "Unlit/Color", effect, {0, 0.3f, 12});
  // Turned by 90 degrees about x, the quad lies flat and covers x from -3 to 3 and z from 10.5 to
  // 13.5.
  glow->transform().SetRotation(Euler({90, 0, 0}));
  const Color grass{0.25f, 0.62f, 0.22f, 1}, dirt{0.58f, 0.42f, 0.26f, 1};
  Model("Ground", Mesh::Plane(80, 80, 8), "Standard", grass, {0, 0, 10});
  const float width = 3;
  Model("Path", Mesh::ExtrudeAlongSpline(Spline(std::vector<Vector3>{{0, 0, -6}, {0, 0, 40}}), width, 46), "Standard",
        dirt, {0, 0.01f, 0});
  const Color crateColor{0.45f, 0.45f, 0.5f, 1}, segmentColor{0.95f, 0.1f, 0.1f, 1};
  const Vector3 crateAt{4, 1, 5};
  Model("Crate", Mesh::Box({2, 2, 2}), "Standard", crateColor, crateAt);
  // Three units further along the line from the camera through the crate's centre, so both centres
  // fall on the same pixel and only depth decides which one is seen.
  const Vector3 behind = crateAt + glm::normalize(crateAt - camera->transform().position()) * 3.0f;
  Model("Segment", Mesh::Box({1, 1, 1}), "Standard", segmentColor, behind);
  window->Frame();

  const float k = UpShade();
  int probes = 0;
  // Of the 17 steps, those at 10.5, 12 and 13.5 are left out. The other 14 give two probes on each
  // of two sides, 56 in all.
  for (float z = 0; z <= 24; z += 1.5f) {
    if (z > 9 && z < 15) continue;  // under the effect
    for (float side : {-1.0f, 1.0f}) {
      // The path's edges are at x = 1.5 and -1.5, so the probes sit at 1.32 and 1.68 on either
      // side.
      const Color inside = ProbeAt({side * (width / 2 - 0.18f), 0.01f, z});
      const Color outside = ProbeAt({side * (width / 2 + 0.18f), 0, z});
      EXPECT_TRUE(Close(inside, Shaded(dirt, k))) << "path at z " << z << " side " << side << ": " << Show(inside);
      EXPECT_TRUE(Close(outside, Shaded(grass, k))) << "ground at z " << z << " side " << side << ": " << Show(outside);
      probes += 2;
    }
  }
  // Guards against a loop that skips too much and passes without having looked at anything.
  EXPECT_GE(probes, 40);

  const Color hidden = ProbeAt(behind);
  // The crate's red and green are equal and the segment's are 0.85 apart, so a small difference
  // means the crate is in front. The lower bound on red rules out black and a failed read.
  EXPECT_GT(hidden.r, 0.2f);
  EXPECT_LT(std::abs(hidden.r - hidden.g), 0.1f) << "the crate's grey, not the segment's red: " << Show(hidden);

  // The effect is unlit and counts in full, while the surface below is shaded first. Red over the
  // path comes to 0.5 + 0.58 * 0.93 * 0.5, about 0.77.
  auto under = [&](const Color& c) {
    return Color{effect.r * 0.5f + c.r * k * 0.5f, effect.g * 0.5f + c.g * k * 0.5f, effect.b * 0.5f + c.b * k * 0.5f,
                 1};
  };
  // Both points are on the effect, but x = 2.6 is past the path's edge at 1.5 and so has ground
  // beneath it.
  const Color overPath = ProbeAt({0, 0.3f, 12}), overGround = ProbeAt({2.6f, 0.3f, 12});
  EXPECT_TRUE(Close(overPath, under(dirt), 0.05f)) << Show(overPath);
  EXPECT_TRUE(Close(overGround, under(grass), 0.05f)) << Show(overGround);
}

// The two-layer health bar reads its layers from the material as the game writes them: the
// health left up to 30 %, the trailing layer on to 60 %, the back beyond.
TEST_F(RenderWindowTest, TheHealthBarMaterialShowsItsTwoLayers) {
  // The library is loaded before the shader is looked up by name, and both are checked, so a
  // missing shader fails here and not as a wrong colour.
  ASSERT_NE(Resources::Load<ShaderLibrary>("Shaders"), nullptr);
  ASSERT_TRUE(Shader::Exists("Brightforge/Shader_HealthBar"));
  const Color front{0.9f, 0.1f, 0.1f, 1}, trail{1, 0.85f, 0.2f, 1}, back{0.1f, 0.1f, 0.12f, 1};
  GameObject* bar = Model("Bar", Mesh::Quad(8, 1), "Brightforge/Shader_HealthBar", front, {0, 2, 6});
  // The target is the camera's position mirrored through the bar, so the bar looks straight away
  // from the camera and is seen square on.
  bar->transform().LookAt(bar->transform().position() + (bar->transform().position() - camera->transform().position()));
  Material& m = *bar->GetComponent<MeshRenderer>()->material();
  m.SetColor("_SecondColor", trail);
  m.SetColor("_BackColor", back);
  m.SetFloat("_DamageSliderA", 0.3f);
  m.SetFloat("_DamageSliderB", 0.6f);
  window->Frame();
  // Turns a share of the bar's length into a point on the quad, which is 8 wide and centred. A u
  // of 0.3 becomes a local x of -1.6.
  auto along = [&](float u) {
    return ProbeAt(Vector3(bar->transform().localToWorldMatrix() * Vector4((u - 0.5f) * 8, 0, 0, 1)));
  };
  // The probes stay 0.03 clear of the borders at 0.3 and 0.6, so a blended border pixel can't
  // decide the result. The colours are compared without shading.
  for (float u : {0.05f, 0.15f, 0.27f}) EXPECT_TRUE(Close(along(u), front)) << u << ": " << Show(along(u));
  for (float u : {0.33f, 0.45f, 0.57f}) EXPECT_TRUE(Close(along(u), trail)) << u << ": " << Show(along(u));
  for (float u : {0.63f, 0.8f, 0.95f}) EXPECT_TRUE(Close(along(u), back)) << u << ": " << Show(along(u));

  // The trailing layer catches up: the bar shows only the health left and the back.
  m.SetFloat("_DamageSliderB", 0.3f);
  window->Frame();
  // At 0.45 the trailing colour was seen a frame ago. With both sliders at 0.3 that layer has no
  // width left, so the back shows.
  EXPECT_TRUE(Close(along(0.45f), back)) << Show(along(0.45f));
  EXPECT_TRUE(Close(along(0.15f), front)) << Show(along(0.15f));
}

// Both segment programs read the flash and the greying from each scale's own material.
TEST_F(RenderWindowTest, TheSegmentShaderAndItsLighterVariantShowTheFlashAndTheGreying) {
  game::SnakeAnimations::RegisterShaders();
  const Color green{0.2f, 0.7f, 0.25f, 1};
  std::vector<Material*> materials;
  std::vector<Vector3> centres;
  for (const char* shader : {"Brightforge/Shader_SnakeSegments", "Brightforge/Shader_SnakeSegments_Lightweight"}) {
    // The list is still empty for the first shader, which puts its box on the left and the second
    // one on the right.
    const Vector3 at{materials.empty() ? -2.5f : 2.5f, 0.5f, 6};
    GameObject* scale = Model(shader, Mesh::Box({2, 1, 2}), shader, green, at);
    scale->GetComponent<MeshRenderer>()->material()->SetFloat("_Rotate_Amplitude", 0);
    materials.push_back(scale->GetComponent<MeshRenderer>()->material().get());
    centres.push_back(at + Vector3(0, 0.5f, 0));  // the top face
  }
  window->Frame();
  for (const Vector3& c : centres) {
    const Color seen = ProbeAt(c);
    EXPECT_TRUE(Close(seen, Shaded(green, UpShade()))) << Show(seen);
  }
  for (Material* m : materials) m->SetFloat("_Damage_Opacity", 0.4f);
  window->Frame();
  for (const Vector3& c : centres) {
    const Color seen = ProbeAt(c);
    // Unflashed, the shaded green has a red of about 0.19 and a blue of about 0.23, so both must
    // rise a lot to pass 0.6.
    EXPECT_GT(seen.r, 0.6f) << "the hit flashes towards white: " << Show(seen);
    EXPECT_GT(seen.b, 0.6f) << Show(seen);
  }
  for (Material* m : materials) {
    // The flash is taken off in the same step, so the grey seen next comes from the saturation
    // alone.
    m->SetFloat("_Damage_Opacity", 0);
    m->SetFloat("_Saturation_Slider", 0);
  }
  window->Frame();
  for (const Vector3& c : centres) {
    const Color seen = ProbeAt(c);
    EXPECT_LT(std::abs(seen.r - seen.g) + std::abs(seen.g - seen.b), 0.03f) << "dead scales are grey: " << Show(seen);
  }
}

// A material's main texture is read from the resources folder (an SVG picture here) and laid
// on the mesh by its uv: the picture's top on the quad's top.
TEST(RenderTextureTest, AMainTextureFromTheAssetsIsLaidOnTheMeshUpright) {
  std::string why;
  if (!DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  const auto root = std::filesystem::temp_directory_path() / ("coilfire-texture-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "textures");
  // The stream is a temporary that closes at the end of this statement, so the picture is complete
  // on disk before the window starts.
  std::ofstream(root / "textures" / "halves.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">)"
      << R"(<rect x="0" y="0" width="32" height="16" fill="#e01010"/>)"
      << R"(<rect x="0" y="16" width="32" height="16" fill="#1020e0"/></svg>)";
  {
    World world;
    WindowOptions o = testing_window::Options();
    // The root is passed in the options, so the window is created with this folder as its assets.
    o.assetsRoot = root.string();
    DesktopWindow window(world, o);
    ASSERT_TRUE(window.ok()) << window.error();
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    Camera* camera = cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -6});
    GameObject* quad = world.CreateGameObject("Picture");
    quad->AddComponent<MeshFilter>(Mesh::Quad(4, 4));
    auto material = Material::Create(Shader::Find("Unlit/Texture"), "Picture");
    material->SetMainTexture("halves");
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    window.Frame();
    auto probe = [&](const Vector3& p) {
      const Vector3 s = camera->WorldToScreenPoint(p);
      const auto px =
          window.ReadPixels(static_cast<int>(s.x), window.drawableHeight() - 1 - static_cast<int>(s.y), 1, 1);
      // A failed read gives an empty list, which the size assertions catch before any channel is
      // indexed.
      return px.size() == 4 ? std::vector<int>{px[0], px[1], px[2]} : std::vector<int>{};
    };
    // The quad reaches from y = -2 to 2, so these points lie in the middle of the red upper half
    // and the blue lower half.
    const auto top = probe({0, 1, 0}), bottom = probe({0, -1, 0});
    ASSERT_EQ(top.size(), 3u);
    ASSERT_EQ(bottom.size(), 3u);
    EXPECT_GT(top[0], 180);
    EXPECT_LT(top[2], 60);
    EXPECT_LT(bottom[0], 60);
    EXPECT_GT(bottom[2], 180);
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace

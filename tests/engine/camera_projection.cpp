/*
 * Checks that a camera's conversions between world, viewport, pixel and clip space agree with one
 * another and with points worked out by hand. The parameterised test sends viewport points out to
 * the world and back for several lenses, then holds rays and the drawing matrices to the same
 * points. Screen size and the static camera lookups are shared state, so a test that needs a size
 * sets it through a guard object and builds its own World.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Screen is process-wide: every test leaves it as it found it.
struct ScreenSize {
  // Member initialisers run before the constructor body, so w and h hold the old size by the time
  // SetSize replaces it.
  int w = Screen::width(), h = Screen::height();
  ScreenSize(int width, int height) { Screen::SetSize(width, height); }
  ~ScreenSize() { Screen::SetSize(w, h); }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct Lens {
  std::string name;
  bool orthographic;
  Vector3 position;
  Vector3 euler;
};

class CameraRoundTrip : public ::testing::TestWithParam<Lens> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBackAndRaysThroughThePoint) {
  // The guard needs a name: an unnamed temporary would put the old size back at the end of this
  // statement.
  const ScreenSize screen(540, 960);
  World world;
  Camera* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
  camera->orthographic = GetParam().orthographic;
  camera->transform().SetPosition(GetParam().position);
  camera->transform().SetRotation(Euler(GetParam().euler));
  // The third number is the depth in front of the camera in world units, not a fraction from 0 to
  // 1.
  const std::vector<Vector3> viewports = {{0.5f, 0.5f, 12}, {0.1f, 0.9f, 3}, {1, 0, 40}, {0.25f, 0.75f, 0.5f}};
  for (const Vector3& v : viewports) {
    const Vector3 worldPoint = camera->ViewportToWorldPoint(v);
    ExpectNear(camera->WorldToViewportPoint(worldPoint), v, 1e-4f, "viewport round trip");
    const Vector3 pixels = camera->WorldToScreenPoint(worldPoint);
    // For {0.1, 0.9, 3} this expects pixel (54, 864) with the depth still 3.
    ExpectNear(pixels, {v.x * 540, v.y * 960, v.z}, 2e-2f, "screen point");
    ExpectNear(camera->ScreenToWorldPoint(pixels), worldPoint, 2e-3f, "screen round trip");

    const Ray ray = camera->ScreenPointToRay(pixels);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The direction has length 1, so this dot product is the distance along the ray to the point.
    const float along = glm::dot(worldPoint - ray.origin, ray.direction);
    EXPECT_GT(along, 0.0f);
    ExpectNear(ray.GetPoint(along), worldPoint, 2e-3f, "ray passes through the point");
    // The ray starts on the near plane.
    EXPECT_NEAR(camera->WorldToViewportPoint(ray.origin).z, camera->nearClipPlane, 1e-4f);

    // The drawing matrices put the point at the same place, its depth between the clip planes.
    const Vector4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * Vector4(worldPoint, 1);
    const Vector3 ndc = Vector3(clip) / clip.w;
    EXPECT_NEAR(0.5f + 0.5f * ndc.x, v.x, 1e-4f) << "drawn x";
    EXPECT_NEAR(0.5f + 0.5f * ndc.y, v.y, 1e-4f) << "drawn y";
    const float n = camera->nearClipPlane, f = camera->farClipPlane;
    // Both formulas give -1 on the near plane and 1 on the far one. The orthographic depth is
    // linear in between; the perspective one follows 1 / v.z, so v.z = n gives (n - f) / (f - n) =
    // -1.
    const float depth = GetParam().orthographic ? 2 * (v.z - n) / (f - n) - 1 : (f + n - 2 * f * n / v.z) / (f - n);
    EXPECT_NEAR(ndc.z, depth, 1e-4f) << "drawn depth";
  }
}

INSTANTIATE_TEST_SUITE_P(Lenses, CameraRoundTrip,
                         ::testing::Values(Lens{"PerspectiveAtOrigin", false, {0, 0, 0}, {0, 0, 0}},
                                           Lens{"PerspectiveTurned", false, {3, 12, -8}, {40, 25, 0}},
                                           Lens{"OrthographicAtOrigin", true, {0, 0, 0}, {0, 0, 0}},
                                           Lens{"OrthographicTurned", true, {-5, 20, 2}, {90, 0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST(CameraProjection, KnownPointsOfBothKinds) {
  const ScreenSize screen(540, 960);
  World world;
  Camera* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
  camera->fieldOfView = 90;  // half height at depth d is d
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f, "centre");
  // At depth 10 the half height is 10 and the half width 10 * 0.5625 = 5.625, so this is exactly
  // the corner.
  ExpectNear(camera->WorldToViewportPoint({5.625f, 10, 10}), {1, 1, 10}, 1e-5f, "top-right corner");
  // -5 out of a half height of 10 is -0.5, and 0.5 + 0.5 * -0.5 = 0.25.
  ExpectNear(camera->WorldToViewportPoint({0, -5, 10}), {0.5f, 0.25f, 10}, 1e-5f, "below the centre");
  // Behind the camera the depth is negative.
  EXPECT_LT(camera->WorldToViewportPoint({0, 0, -3}).z, 0.0f);
  // At depth 0 a point on the axis is in the middle, one off it far outside.
  ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 0}, 1e-6f, "depth 0");
  EXPECT_GT(camera->WorldToViewportPoint({1, 0, 0}).x, 1.0f);

  camera->orthographic = true;
  camera->orthographicSize = 5;
  // orthographicSize is the half height, so the half width is 5 * 0.5625 = 2.8125 whatever the
  // depth.
  ExpectNear(camera->WorldToViewportPoint({2.8125f, 5, 3}), {1, 1, 3}, 1e-5f, "orthographic corner");
  ExpectNear(camera->WorldToViewportPoint({2.8125f, 5, 300}), {1, 1, 300}, 1e-4f, "no perspective");
  const Ray ray = camera->ScreenPointToRay({0, 0, 0});
  ExpectNear(ray.direction, {0, 0, 1}, 1e-6f, "orthographic rays are parallel");
  ExpectNear(ray.origin, {-2.8125f, -5, camera->nearClipPlane}, 1e-5f, "from the near plane");
}

TEST(CameraProjection, FollowsTheScreenSize) {
  const ScreenSize screen(1080, 1920);
  World world;
  Camera* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f, "centre of the larger screen");
  camera->aspectOverride = 1;
  EXPECT_FLOAT_EQ(camera->aspect(), 1);
}

TEST(CameraProjection, PointInViewNeedsTheFrustum) {
  World world;
  Camera* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
  camera->nearClipPlane = 1;
  camera->farClipPlane = 50;
  struct Row {
    Vector3 point;
    bool inView;
  };
  // With the planes at 1 and 50, depths 0.5 and 60 fall outside. The last row is built from
  // viewport fractions just inside a corner, so it stays in view whatever the screen's aspect is.
  const std::vector<Row> rows = {
      {{0, 0, 10}, true},   {{0, 0, 0.5f}, false}, {{0, 0, 60}, false},
      {{0, 0, -10}, false}, {{0, 20, 10}, false},  {camera->ViewportToWorldPoint({0.99f, 0.01f, 49}), true},
  };
  for (const Row& r : rows)
    EXPECT_EQ(camera->IsPointInView(r.point), r.inView) << r.point.x << ", " << r.point.y << ", " << r.point.z;
}

TEST(CameraMain, TaggedCameraFirstElseTheFirstEnabled) {
  World world;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = world.CreateGameObject("UI Camera")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), ui);
  GameObject* mainObject = world.CreateGameObject("Main Camera");
  mainObject->SetTag("MainCamera");
  Camera* main = mainObject->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);
  // Disabling takes the tagged camera out of both main() and allCameras(), so the untagged one is
  // chosen again.
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), ui);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  world.DestroyImmediate(&ui->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace

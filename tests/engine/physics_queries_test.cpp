/*
 * Checks the engine's static physics queries (overlap, ray cast, sphere cast, closest point)
 * against shapes whose answers can be worked out by hand. The fixture gives each of its tests a
 * fresh World; a test fills it through Make, runs queries and compares hit geometry within kTol or
 * sorted object names. The queries are not handed the world, so the tests count on them finding
 * its colliders by themselves. The plain tests at the end cover planes, layer masks and a
 * collider's link to its rigidbody.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"

using namespace engine;

namespace {

// Absolute tolerance. Neighbouring floats near 20 are about 2e-6 apart, so this leaves room for
// rounding but still catches a wrong face or radius.
constexpr float kTol = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, kTol) << what;
  EXPECT_NEAR(a.y, b.y, kTol) << what;
  EXPECT_NEAR(a.z, b.z, kTol) << what;
}

class QueryTest : public ::testing::Test {
 public:
  // Places the object and sets its layer before the collider is added; the remaining arguments go
  // on to AddComponent. The result is the component, so reach its object through gameObject().
  template <class C, class... Args>
  C* Make(const std::string& name, Vector3 at, int layer, Args&&... args) {
    GameObject* g = world.CreateGameObject(name);
    g->transform().SetPosition(at);
    g->SetLayer(layer);
    return g->AddComponent<C>(std::forward<Args>(args)...);
  }
  // Sorting makes the comparison independent of the order in which a query returns colliders. It
  // sorts as text, so L10 comes before L4.
  static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name());
    std::sort(out.begin(), out.end());
    return out;
  }
  World world;
};

TEST_F(QueryTest, BlastMaskLeavesOutLayersOneTwoThreeAndEight) {
  // Bits 1, 2, 3 and 8 add up to 2 + 4 + 8 + 256 = 270, and ~270 is -271: the mask is a signed
  // number.
  static_assert(LayerMask::AllExcept({1, 2, 3, 8}) == -271);
  // These spheres have centres from x = 0 to x = 1, well inside the query radius of 2, so only the
  // mask can leave one out. The one named far comes no nearer than x = 4.7.
  for (int layer = 0; layer <= 10; ++layer)
    Make<SphereCollider>(std::string("L").append(std::to_string(layer)), {0.1f * layer, 0, 0}, layer, 0.3f);
  Make<SphereCollider>("far", {5, 0, 0}, 0, 0.3f);
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, -271)),
            (std::vector<std::string>{"L0", "L10", "L4", "L5", "L6", "L7", "L9"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::Of({6, 9}))),
            (std::vector<std::string>{"L6", "L9"}));
  EXPECT_EQ(LayerMask::Of({6, 9}), 576);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f).size(), 11u);
}

TEST_F(QueryTest, OverlapSphereSeesMovesAtOnceAndSkipsDisabledAndOptionallyTriggers) {
  auto* solid = Make<BoxCollider>("solid", {10, 0, 0}, 0, Vector3(1, 1, 1));
  auto* trigger = Make<CapsuleCollider>("trigger", {0, 0, 2.2f}, 0, 0.5f, 2.0f, 2);  // along z: 1.2 .. 3.2
  trigger->isTrigger = true;
  auto* off = Make<SphereCollider>("off", {0, 0, 0}, 0, 0.5f);
  off->SetEnabled(false);
  solid->transform().SetPosition({1.4f, 0, 0});  // no step: queries read transforms now
  // The moved box is 1 wide around x = 1.4, so its near face is at 0.9: radius 0.95 finds it and
  // 0.85 does not. The capsule's tip at z = 1.2 is within 1.25.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.25f)), (std::vector<std::string>{"solid", "trigger"}));
  // The mask -1 has every bit set, so the last argument alone drops the trigger.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.25f, -1, false)), (std::vector<std::string>{"solid"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.85f)), (std::vector<std::string>{}));
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.95f));
  off->gameObject().SetActive(true);
  off->SetEnabled(true);
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.1f)), (std::vector<std::string>{"off"}));
}

TEST_F(QueryTest, RaycastReportsPointNormalAndDistanceOfEachShape) {
  struct Case {
    const char* name;
    // Called when the case runs, not when the table is built, so the world holds one case's
    // collider at a time.
    std::function<Collider*(QueryTest&)> make;
    Vector3 origin, direction;
    bool hits;
    Vector3 point, normal;
    float distance;
  };
  const std::vector<Case> cases = {
      {"sphere head on",
       [](QueryTest& t) {
         return t.Make<SphereCollider>("s", {0, 0, 10}, 0, 2.0f);
       },
       {0, 0, 0},
       {0, 0, 1},
       true,
       {0, 0, 8},
       {0, 0, -1},
       8},
      {"sphere off centre",
       [](QueryTest& t) {
         // At sqrt(3) off centre, a radius of 2 leaves a half chord of sqrt(4 - 3) = 1, so the ray
         // enters at z = 10 - 1 = 9.
         return t.Make<SphereCollider>("s", {0, 0, 10}, 0, 2.0f);
       },
       {0, std::sqrt(3.0f), 0},
       {0, 0, 1},
       true,
       {0, std::sqrt(3.0f), 9},
       {0, std::sqrt(3.0f) / 2, -0.5f},
       9},
      {"sphere missed",
       [](QueryTest& t) {
         return t.Make<SphereCollider>("s", {0, 0, 10}, 0, 2.0f);
       },
       {0, 2.01f, 0},
       {0, 0, 1},
       false,
       {},
       {},
       0},
      {"sphere behind",
       [](QueryTest& t) {
         return t.Make<SphereCollider>("s", {0, 0, -10}, 0, 2.0f);
       },
       {0, 0, 0},
       {0, 0, 1},
       false,
       {},
       {},
       0},
      {"origin inside the sphere",
       [](QueryTest& t) {
         // A ray that starts inside the sphere counts as a miss; the far wall is not reported.
         return t.Make<SphereCollider>("s", {0, 0, 0}, 0, 2.0f);
       },
       {0, 0, 0},
       {0, 0, 1},
       false,
       {},
       {},
       0},
      {"box face",
       [](QueryTest& t) {
         return t.Make<BoxCollider>("b", {5, 0, 0}, 0, Vector3(2, 4, 4));
       },
       {0, 1, 1},
       {1, 0, 0},
       true,
       {4, 1, 1},
       {-1, 0, 0},
       4},
      {"box from above, scaled",
       [](QueryTest& t) {
         // Scale 3 lifts the top face to y = 1.5, so the distance is 10 - 1.5 = 8.5. The direction
         // has length 2, which must not halve that distance.
         auto* b = t.Make<BoxCollider>("b", {0, 0, 0}, 0, Vector3(1, 1, 1));
         b->transform().SetLocalScale({3, 3, 3});
         return b;
       },
       {0.5f, 10, 0},
       {0, -2, 0},
       true,
       {0.5f, 1.5f, 0},
       {0, 1, 0},
       8.5f},
      {"box rotated 45 degrees",
       [](QueryTest& t) {
         // The face that is hit lies on the plane z - x = sqrt(2). At z = 0.5 that gives x = 0.5 -
         // 1.414 = -0.914, which is 9.086 from the start.
         auto* b = t.Make<BoxCollider>("b", {0, 0, 0}, 0, Vector3(2, 2, 2));
         b->transform().SetEulerAngles({0, 45, 0});
         return b;
       },
       {-10, 0, 0.5f},
       {1, 0, 0},
       true,
       {0.5f - std::sqrt(2.0f), 0, 0.5f},
       {-std::sqrt(0.5f), 0, std::sqrt(0.5f)},
       10.5f - std::sqrt(2.0f)},
      {"box beyond max distance",
       [](QueryTest& t) {
         return t.Make<BoxCollider>("b", {50, 0, 0}, 0, Vector3(2, 2, 2));
       },
       {0, 0, 0},
       {1, 0, 0},
       false,
       {},
       {},
       0},
      {"capsule side",
       [](QueryTest& t) {
         // The height of 6 includes both caps, so with radius 1 the straight part runs from y = -2
         // to 2 and a ray at 1.5 meets the side.
         return t.Make<CapsuleCollider>("c", {0, 0, 5}, 0, 1.0f, 6.0f, 1);
       },
       {0, 1.5f, 0},
       {0, 0, 1},
       true,
       {0, 1.5f, 4},
       {0, 0, -1},
       4},
      {"capsule end cap",
       [](QueryTest& t) {
         return t.Make<CapsuleCollider>("c", {0, 0, 0}, 0, 1.0f, 6.0f, 1);
       },
       {0, 10, 0},
       {0, -1, 0},
       true,
       {0, 3, 0},
       {0, 1, 0},
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collider* target = c.make(*this);
    const auto hit = Physics::Raycast(c.origin, c.direction, 20.0f);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (hit) {
      EXPECT_EQ(hit->collider, target);
      ExpectNear(hit->point, c.point, "point");
      ExpectNear(hit->normal, c.normal, "normal");
      EXPECT_NEAR(hit->distance, c.distance, kTol);
      // Asks the collider itself as well: the world query and the single shape must agree on the
      // distance.
      const auto direct = target->Raycast(Ray(c.origin, c.direction), 20.0f);
      ASSERT_TRUE(direct.has_value());
      EXPECT_NEAR(direct->distance, c.distance, kTol);
    }
    // The target has to go before the next case, or a leftover shape could be hit in its place.
    world.DestroyImmediate(&target->gameObject());
  }
}

TEST_F(QueryTest, RaycastAllIsNearestFirstAndRaycastTakesTheNearest) {
  // The creation order differs from the order along the ray, so it cannot produce the expected
  // result by itself. Each near side is 1 before its centre, which gives 3, 6 and 9.
  Make<SphereCollider>("ten", {10, 0, 0}, 0, 1.0f);
  Make<BoxCollider>("four", {4, 0, 0}, 0, Vector3(2, 2, 2));
  Make<SphereCollider>("seven", {7, 0, 0}, 3, 1.0f);
  Make<CapsuleCollider>("aside", {7, 5, 0}, 0, 0.5f, 2.0f, 0);
  const auto all = Physics::RaycastAll(Ray({0, 0, 0}, {1, 0, 0}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name(), "four");
  EXPECT_EQ(all[1].collider->gameObject().name(), "seven");
  EXPECT_EQ(all[2].collider->gameObject().name(), "ten");
  EXPECT_NEAR(all[0].distance, 3, kTol);
  EXPECT_NEAR(all[1].distance, 6, kTol);
  EXPECT_NEAR(all[2].distance, 9, kTol);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 6.5f).size(), 2u);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerMask::AllExcept({3})).size(), 2u);
  const auto nearest = Physics::Raycast({0, 0, 0}, {5, 0, 0});
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->gameObject()->name(), "four");
  const auto masked = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::Of({3}));
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked->gameObject()->name(), "seven");
  // A direction of zero length is a miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(QueryTest, SphereCastMeetsFacesAndEdges) {
  Make<BoxCollider>("box", {5, 0, 0}, 0, Vector3(2, 2, 2));
  // The distance is how far the sphere's centre travels, 4 - 0.5 = 3.5, while the point lies on
  // the box.
  const auto face = Physics::SphereCast({0, 0.5f, 0}, 0.5f, {1, 0, 0});
  ASSERT_TRUE(face);
  EXPECT_NEAR(face->distance, 3.5f, kTol);
  ExpectNear(face->point, {4, 0.5f, 0}, "face point");
  ExpectNear(face->normal, {-1, 0, 0}, "face normal");
  // Passing just over the top edge at height 1.3: the ray alone would miss.
  EXPECT_FALSE(Physics::Raycast({0, 1.3f, 0}, {1, 0, 0}));
  // The centre passes 0.3 above the edge, so a radius of 0.5 touches it sqrt(0.25 - 0.09) = 0.4
  // before x = 4, at distance 3.6. At height 1.6 the gap of 0.6 is too wide.
  const auto edge = Physics::SphereCast({0, 1.3f, 0}, 0.5f, {1, 0, 0});
  ASSERT_TRUE(edge);
  ExpectNear(edge->point, {4, 1, 0}, "edge point");
  EXPECT_NEAR(edge->distance, 4 - std::sqrt(0.25f - 0.09f), kTol);
  EXPECT_FALSE(Physics::SphereCast({0, 1.6f, 0}, 0.5f, {1, 0, 0}));
}

TEST_F(QueryTest, ClosestPointOfEachShape) {
  auto* s = Make<SphereCollider>("s", {0, 0, 0}, 0, 1.0f);
  auto* b = Make<BoxCollider>("b", {10, 0, 0}, 0, Vector3(2, 2, 2));
  auto* c = Make<CapsuleCollider>("c", {20, 0, 0}, 0, 0.5f, 3.0f, 1);
  ExpectNear(s->ClosestPoint({3, 0, 0}), {1, 0, 0}, "sphere");
  // A point inside the shape comes back unchanged instead of being pushed to the surface.
  ExpectNear(s->ClosestPoint({0.2f, 0, 0}), {0.2f, 0, 0}, "inside the sphere");
  ExpectNear(b->ClosestPoint({13, 5, 0.5f}), {11, 1, 0.5f}, "box corner region");
  ExpectNear(c->ClosestPoint({22, 0.3f, 0}), {20.5f, 0.3f, 0}, "capsule side");
  ExpectNear(c->ClosestPoint({20, 9, 0}), {20, 1.5f, 0}, "capsule end");
}

TEST(PlaneTest, RaycastHitsParallelAndBehind) {
  const Plane ground(Vector3(0, 1, 0), Vector3(0, 2, 0));
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float enter;
  };
  const std::vector<Case> cases = {
      {{0, 12, 0}, {0, -1, 0}, true, 10},
      {{3, 7, -1}, {0, -1, 1}, true, 5 * std::sqrt(2.0f)},
      {{0, 5, 0}, {1, 0, 0}, false, 0},   // parallel
      {{0, 5, 0}, {0, 1, 0}, false, -3},  // behind the origin
  };
  for (const Case& c : cases) {
    // No case expects 99, so Raycast has to write enter on a miss too: 0 when parallel, and the
    // negative distance -3 when the plane is behind.
    float enter = 99;
    const Ray ray(c.origin, c.direction);
    EXPECT_EQ(ground.Raycast(ray, enter), c.hit);
    // Falling 5 units at 45 degrees gives 5 * sqrt(2), so enter is measured in world units
    // although the direction passed in was (0, -1, 1).
    EXPECT_NEAR(enter, c.enter, kTol);
    if (c.hit) {
      EXPECT_NEAR(ray.GetPoint(enter).y, 2.0f, kTol);
    }
  }
  EXPECT_NEAR(ground.GetDistanceToPoint({5, 5, 5}), 3, kTol);
  ExpectNear(ground.ClosestPointOnPlane({5, 5, 5}), {5, 2, 5}, "closest");
}

TEST(LayerMaskTest, NamesAndMasks) {
  LayerMask::SetLayerName(9, "Snake");
  LayerMask::SetLayerName(6, "Props");
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Snake"), 9);
  EXPECT_EQ(LayerMask::LayerToName(6), "Props");
  {
    LogCapture capture;
    // Bits 9 and 6 give 512 + 64 = 576. The unknown name adds no bit and is logged as a warning.
    EXPECT_EQ(LayerMask::GetMask({"Snake", "Props", "Nowhere"}), 576);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Nowhere"));
  }
  const LayerMask m = LayerMask::Of({1, 31});
  EXPECT_TRUE(m.Contains(31));
  EXPECT_FALSE(m.Contains(2));
  // Layer 40 lies beyond bit 31, so the answer must be a plain false.
  EXPECT_FALSE(m.Contains(40));
  EXPECT_EQ(m.Without(31), 2);
  EXPECT_EQ(LayerMask::Everything().Without(0).With(0), -1);
  EXPECT_EQ(LayerMask(LayerMask::Of({3}) | LayerMask::Of({4})), 24);
  LayerMask::SetLayerName(9, "");
  LayerMask::SetLayerName(6, "");
  EXPECT_EQ(LayerMask::NameToLayer("Snake"), -1);
}

TEST(RigidbodyTest, MovesGoToTheTransformAndCollidersFindIt) {
  World world;
  GameObject* root = world.CreateGameObject("root");
  auto* body = root->AddComponent<Rigidbody>();
  body->isKinematic = true;
  GameObject* child = world.CreateGameObject("child", &root->transform());
  auto* c = child->AddComponent<SphereCollider>(0.5f);
  // The body sits on the parent, so the collider has to look beyond its own object.
  EXPECT_EQ(c->attachedRigidbody(), body);
  body->MovePosition({1, 2, 3});
  // No step runs after the move, so the transform must change at once. The child has no offset, so
  // its centre equals the body's position.
  ExpectNear(c->bounds().center, {1, 2, 3}, "collider follows the body");
}

}  // namespace

/*
 * Tests the geometry beneath the physics queries directly on WorldShape values, with no World or
 * colliders involved. Tables of shape pairs sit just inside and just outside contact, so a small
 * error in a distance flips a result. Overlap is checked in both argument orders and against the
 * bounding boxes, followed by segment distances, ray casts and sphere casts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Shapes.hpp"

using namespace engine;
using shapes::WorldShape;

namespace {

Quaternion Yaw(float degrees) { return Euler({0, degrees, 0}); }

TEST(ShapeOverlapTest, EveryPairOfShapesTouchingAndApart) {
  // Box takes half extents, so this one spans -1 to 1 on each axis. Quaternion(1, 0, 0, 0) has w
  // first and is the identity.
  const WorldShape unitBox = WorldShape::Box({0, 0, 0}, Quaternion(1, 0, 0, 0), {1, 1, 1});
  const WorldShape diamond = WorldShape::Box({0, 0, 0}, Yaw(45), {1, 1, 1});  // corners at x, z = +-1.414
  const WorldShape rod = WorldShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.5f);
  struct Case {
    const char* name;
    WorldShape a, b;
    bool overlap;
  };
  // Most pairs differ from contact by a few hundredths. A sphere at 1.3 on each axis is 0.3 *
  // sqrt(3) = 0.52 from the corner, more than its radius of 0.5; at 1.25 it is 0.43. The diamond's
  // corner reaches 2.4 - 1.414 = 0.986, inside the face at 1, but from 2.45 only 1.036. The
  // crossed bars each reach 0.2 * sqrt(2) = 0.283 towards the other, 0.566 together, so they touch
  // at a spacing of 0.5 and not at 0.6.
  const std::vector<Case> cases = {
      {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.99f, 0, 0}, 1), true},
      {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
      {"sphere near a box face", WorldShape::Sphere({1.49f, 0, 0}, 0.5f), unitBox, true},
      {"sphere off a box corner", WorldShape::Sphere({1.3f, 1.3f, 1.3f}, 0.5f), unitBox, false},
      {"sphere at a box corner", WorldShape::Sphere({1.25f, 1.25f, 1.25f}, 0.5f), unitBox, true},
      {"sphere beside a rotated box's face", WorldShape::Sphere({0.9f, 0, 0.9f}, 0.1f), diamond, false},
      {"sphere at a rotated box's corner", WorldShape::Sphere({1.5f, 0, 0}, 0.1f), diamond, true},
      {"sphere by the capsule side", WorldShape::Sphere({0, 0.99f, 0}, 0.5f), rod, true},
      {"sphere past the capsule end", WorldShape::Sphere({4.01f, 0, 0}, 0.5f), rod, false},
      {"crossing capsules", rod, WorldShape::Capsule({0, 0.9f, -3}, {0, 0.9f, 3}, 0.5f), true},
      {"capsules crossing apart", rod, WorldShape::Capsule({0, 1.1f, -3}, {0, 1.1f, 3}, 0.5f), false},
      {"parallel capsules", rod, WorldShape::Capsule({-1, 0, 0.9f}, {1, 0, 0.9f}, 0.45f), true},
      {"capsule end to end", rod, WorldShape::Capsule({4.1f, 0, 0}, {6, 0, 0}, 0.5f), false},
      {"capsule through a box", WorldShape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f), unitBox, true},
      {"capsule by a box edge", WorldShape::Capsule({-5, 1.3f, 1.3f}, {5, 1.3f, 1.3f}, 0.45f), unitBox, true},
      {"capsule off a box edge", WorldShape::Capsule({-5, 1.35f, 1.35f}, {5, 1.35f, 1.35f}, 0.45f), unitBox, false},
      {"diagonal capsule past a box corner", WorldShape::Capsule({3, -1, 1.6f}, {-1, 3, 1.6f}, 0.5f), unitBox, false},
      {"diagonal capsule at a box corner", WorldShape::Capsule({3, -1, 1.4f}, {-1, 3, 1.4f}, 0.5f), unitBox, true},
      {"boxes face to face", unitBox, WorldShape::Box({1.99f, 0, 0}, Quaternion(1, 0, 0, 0), {1, 1, 1}), true},
      {"boxes apart", unitBox, WorldShape::Box({2.01f, 0, 0}, Quaternion(1, 0, 0, 0), {1, 1, 1}), false},
      {"box and diamond corner", unitBox, WorldShape::Box({2.4f, 0, 0}, Yaw(45), {1, 1, 1}), true},
      {"box and diamond apart", unitBox, WorldShape::Box({2.45f, 0, 0}, Yaw(45), {1, 1, 1}), false},
      // Boxes whose world boxes overlap but which only an edge-by-edge axis separates.
      {"crossed edges apart", WorldShape::Box({0, 0, 0}, Euler({45, 0, 0}), {2, 0.2f, 0.2f}),
       WorldShape::Box({0, 0.6f, 0}, Euler({0, 0, 45}) * Yaw(90), {2, 0.2f, 0.2f}), false},
      {"crossed edges touching", WorldShape::Box({0, 0, 0}, Euler({45, 0, 0}), {2, 0.2f, 0.2f}),
       WorldShape::Box({0, 0.5f, 0}, Euler({0, 0, 45}) * Yaw(90), {2, 0.2f, 0.2f}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shapes::Overlap(c.a, c.b), c.overlap) << c.name;
    // Each pair of shape kinds must give the same answer whichever comes first.
    EXPECT_EQ(shapes::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    if (c.overlap) {
      // Bounds must never rule out a real overlap. The reverse is not required: the sphere beside
      // the rotated box's face is within its bounds yet apart from it.
      EXPECT_TRUE(shapes::BoundsOf(c.a).Intersects(shapes::BoundsOf(c.b))) << c.name << ": bounds";
    }
  }
}

TEST(ShapeOverlapTest, SegmentDistanceCoversDegenerateSegments) {
  // The results are squared distances. In order: two points (9 + 16 = 25), a point against a
  // segment, parallel segments 1 apart, and segments on one line with a gap of 2, which gives 4.
  // Zero-length and parallel segments are where a general formula would divide by zero.
  EXPECT_NEAR(shapes::SegmentSegmentDistanceSq({0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}), 25, 1e-4f);
  EXPECT_NEAR(shapes::SegmentSegmentDistanceSq({0, 0, 0}, {0, 0, 0}, {-5, 1, 0}, {5, 1, 0}), 1, 1e-4f);
  EXPECT_NEAR(shapes::SegmentSegmentDistanceSq({0, 0, 0}, {10, 0, 0}, {2, 1, 0}, {8, 1, 0}), 1, 1e-4f);
  EXPECT_NEAR(shapes::SegmentSegmentDistanceSq({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}), 4, 1e-4f);
}

TEST(ShapeCastTest, RayIntoRotatedCapsuleAndBoxBounds) {
  const WorldShape tilted = WorldShape::Capsule({-2, -2, 0}, {2, 2, 0}, 0.5f);
  // The ray meets the middle of the tilted capsule, whose axis lies in the plane z = 0, so it
  // stops one radius early: 5 - 0.5 = 4.5.
  const auto hit = shapes::Raycast(tilted, {0, 0, -5}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
  const auto rotated = WorldShape::Box({0, 0, 0}, Yaw(45), {1, 1, 1});
  const Bounds b = shapes::BoundsOf(rotated);
  // Turned by 45 degrees, a half extent of 1 reaches sqrt(2) along x. The turn is about y, so the
  // height stays 1.
  EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(b.extents.y, 1, 1e-4f);
}

TEST(ShapeCastTest, SphereCastAgainstRoundShapes) {
  struct Case {
    const char* name;
    WorldShape shape;
    Vector3 origin;
    float radius;
    bool hits;
    float distance;
    Vector3 point;
  };
  // A cast sphere touches a sphere when the centres are 0.5 + 1 = 1.5 apart. With an offset of
  // 1.4, the centre stops sqrt(2.25 - 1.96) = 0.54 before z = 10; an offset of 1.6 never touches.
  // In the last case the centres start 1 apart, already in contact, and that is reported as no
  // hit.
  const std::vector<Case> cases = {
      {"sphere head on", WorldShape::Sphere({0, 0, 10}, 1), {0, 0, 0}, 0.5f, true, 8.5f, {0, 0, 9}},
      {"sphere grazed",
       WorldShape::Sphere({0, 1.4f, 10}, 1),
       {0, 0, 0},
       0.5f,
       true,
       10 - std::sqrt(2.25f - 1.96f),
       Vector3(0, 1.4f, 10) + glm::normalize(Vector3(0, -1.4f, -std::sqrt(2.25f - 1.96f)))},
      {"sphere passed by", WorldShape::Sphere({0, 1.6f, 10}, 1), {0, 0, 0}, 0.5f, false, 0, {}},
      {"capsule across the path",
       WorldShape::Capsule({-5, 0, 6}, {5, 0, 6}, 0.5f),
       {0, 0, 0},
       0.25f,
       true,
       5.25f,
       {0, 0, 5.5f}},
      {"already touching at the start", WorldShape::Sphere({0, 0, 1}, 1), {0, 0, 0}, 0.5f, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = shapes::SphereCast(c.shape, c.origin, c.radius, {0, 0, 1}, 100);
    ASSERT_EQ(hit.has_value(), c.hits);
    // An expected miss has no distance or point to compare.
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit->point - c.point), 0, 1e-3f);
  }
}

}  // namespace

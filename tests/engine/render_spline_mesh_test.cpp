/*
 * Tests splines, the component that places one in a world, and meshes built from a path or from
 * basic shapes. Expected numbers come from plain geometry: straight lines, a quarter circle of
 * radius 5 and a closed square, built by the helpers at the top. Spline parameters are checked as
 * fractions of path length, not of knot count, and the ribbon tests further down lean on the same
 * lengths. Tests that edit a spline or mesh check it before and after the change, so the order of
 * those lines matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/Spline.hpp"
#include "engine/render/SplineContainer.hpp"
#include "engine/render/SplineExtrude.hpp"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;

void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// From (r, 0, 0) to (0, 0, r) round the Y axis, as two Bézier knots.
Spline QuarterCircleBezier(float r) {
  // Handles are offsets from their knot, and their length grows with r, so the shape is the same
  // at any radius. tangentOut leads forward along +z, while tangentIn points back along the path:
  // travel arrives heading toward -x, so the incoming handle is +x. For r = 5, k is about 2.76.
  const float k = 0.55228475f * r;
  SplineKnot a, b;
  a.position = {r, 0, 0};
  a.tangentOut = {0, 0, k};
  a.mode = TangentMode::Bezier;
  b.position = {0, 0, r};
  b.tangentIn = {k, 0, 0};
  b.mode = TangentMode::Bezier;
  return Spline(std::vector<SplineKnot>{a, b});
}

Spline QuarterCircleAuto(float r, int knots) {
  std::vector<Vector3> points;
  for (int i = 0; i < knots; ++i) {
    const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(knots - 1);
    points.push_back({r * std::cos(a), 0, r * std::sin(a)});
  }
  return Spline(points);
}

// The list holds the four corners without repeating the first; the closed flag adds the side from
// (side, 0, 0) back to the origin. A side of 10 gives a length of 40, with t = 0.25 at the second
// corner.
Spline ClosedSquare(float side) {
  std::vector<SplineKnot> knots;
  for (const Vector3 p : {Vector3(0, 0, 0), Vector3(0, 0, side), Vector3(side, 0, side), Vector3(side, 0, 0)}) {
    SplineKnot k;
    k.position = p;
    k.mode = TangentMode::Linear;
    knots.push_back(k);
  }
  return Spline(knots, true);
}

struct SplineCase {
  const char* name;
  std::function<Spline()> make;
  float length;
  float lengthTolerance;
  // Expected positions at normalised distances.
  std::vector<std::pair<float, Vector3>> points;
  float pointTolerance;
};

TEST(SplineTest, LengthAndPositionsTable) {
  const float r = 5;
  const float d45 = r * std::cos(kPi / 4);
  const SplineCase cases[] = {
      {"straight, two knots",
       [] {
         return Spline(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}});
       },
       10,
       1e-4f,
       {{0, {0, 0, 0}}, {0.5f, {0, 0, 5}}, {1, {0, 0, 10}}, {0.3f, {0, 0, 3}}},
       1e-4f},
      {"straight, uneven knots",
       [] {
         // The middle knot is a fifth of the way along. If t were shared out evenly by knot, 0.5
         // would land on z = 2; as a fraction of length it must land on z = 5, inside the second
         // curve.
         return Spline(std::vector<Vector3>{{0, 0, 0}, {0, 0, 2}, {0, 0, 10}});
       },
       10,
       1e-3f,
       {{0.5f, {0, 0, 5}}, {0.9f, {0, 0, 9}}},
       2e-3f},
      {"quarter circle, Bezier handles",
       [r] { return QuarterCircleBezier(r); },
       0.5f * kPi * r,
       0.01f,
       {{0, {r, 0, 0}}, {0.5f, {d45, 0, d45}}, {1, {0, 0, r}}},
       0.01f},
      {"quarter circle, nine auto knots",
       [r] { return QuarterCircleAuto(r, 9); },
       0.5f * kPi * r,
       0.005f * 0.5f * kPi * r,
       {{0, {r, 0, 0}}, {0.5f, {d45, 0, d45}}, {1, {0, 0, r}}},
       0.01f},
      {"closed linear square",
       [] { return ClosedSquare(10); },
       40,
       1e-3f,
       {{0, {0, 0, 0}}, {0.125f, {0, 0, 5}}, {0.25f, {0, 0, 10}}, {0.5f, {10, 0, 10}}, {0.875f, {5, 0, 0}}},
       1e-3f},
  };
  for (const SplineCase& c : cases) {
    const Spline s = c.make();
    EXPECT_NEAR(s.GetLength(), c.length, c.lengthTolerance) << c.name;
    for (const auto& [t, p] : c.points)
      ExpectNear(s.EvaluatePosition(t), p, c.pointTolerance, std::string(c.name) + " at t " + std::to_string(t));
  }
}

TEST(SplineTest, ParameterIsTheNormalisedDistance) {
  // On a circle the arc to a point is radius × angle, whatever the knot spacing.
  const float r = 5;
  for (const Spline& s : {QuarterCircleBezier(r), QuarterCircleAuto(r, 4)}) {
    const float length = s.GetLength();
    for (float d : {0.5f, 2.0f, 4.0f, 7.0f}) {
      const Vector3 p = s.EvaluatePositionAtDistance(d);
      const float angle = std::atan2(p.z, p.x);
      // The spline is close to a circle but not exact, so d is scaled by true arc over measured
      // length before it is compared with angle × r. The true arc is about 7.854, which keeps the
      // largest d, 7, on the path.
      EXPECT_NEAR(angle * r, d * (0.5f * kPi * r) / length, 0.02f) << "distance " << d;
      EXPECT_NEAR(s.TToDistance(s.DistanceToT(d)), d, 1e-4f);
    }
  }
}

TEST(SplineTest, TangentAndUpAreUnitAndSquare) {
  const Spline s = QuarterCircleBezier(5);
  ExpectNear(s.EvaluateTangent(0), {0, 0, 1}, 1e-4f, "start tangent");
  ExpectNear(s.EvaluateTangent(1), {-1, 0, 0}, 1e-4f, "end tangent");
  // 0.125 is exact in binary, so the sum reaches 1 without rounding and the end of the path is
  // sampled too.
  for (float t = 0; t <= 1.0f; t += 0.125f) {
    Vector3 p, tangent, up;
    s.Evaluate(t, p, tangent, up);
    EXPECT_NEAR(glm::length(tangent), 1, 1e-4f);
    EXPECT_NEAR(glm::length(up), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(up, tangent), 0, 1e-4f);
    ExpectNear(up, {0, 1, 0}, 1e-4f, "up on a flat path");
  }

  // Knot ups blend along the way and stay square to the tangent.
  SplineKnot a, b;
  a.position = {0, 0, 0};
  b.position = {0, 0, 10};
  b.up = {1, 0, 0};
  const Spline rolled(std::vector<SplineKnot>{a, b});
  ExpectNear(rolled.EvaluateUp(0.5f), glm::normalize(Vector3(0.5f, 0.5f, 0)), 1e-4f, "blended up");
  // An up along the tangent still gives a square, unit up.
  SplineKnot c, d;
  c.position = {0, 0, 0};
  d.position = {0, 10, 0};
  // The path climbs along y, parallel to the default up, so taking the tangent's part out of that
  // up leaves nothing. Many directions would be right here, so just the angle and the length are
  // checked.
  const Spline vertical(std::vector<SplineKnot>{c, d});
  EXPECT_NEAR(glm::dot(vertical.EvaluateUp(0.5f), vertical.EvaluateTangent(0.5f)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(vertical.EvaluateUp(0.5f)), 1, 1e-4f);
}

TEST(SplineTest, OutOfRangeParametersClampOrWrap) {
  const Spline open(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}});
  ExpectNear(open.EvaluatePosition(-0.5f), {0, 0, 0}, 1e-5f, "below 0");
  ExpectNear(open.EvaluatePosition(1.5f), {0, 0, 10}, 1e-5f, "above 1");
  const Spline closed = ClosedSquare(10);
  ExpectNear(closed.EvaluatePosition(1.25f), closed.EvaluatePosition(0.25f), 1e-4f, "wraps above 1");
  ExpectNear(closed.EvaluatePosition(-0.75f), closed.EvaluatePosition(0.25f), 1e-4f, "wraps below 0");
  ExpectNear(closed.EvaluatePosition(1.0f), {0, 0, 0}, 1e-4f, "closed end is its start");
}

TEST(SplineTest, DegenerateSplinesAnswerFiniteValues) {
  const Spline empty;
  ExpectNear(empty.EvaluatePosition(0.5f), {0, 0, 0}, 0, "empty");
  EXPECT_EQ(empty.GetLength(), 0);
  const Spline single(std::vector<Vector3>{{1, 2, 3}});
  ExpectNear(single.EvaluatePosition(0.7f), {1, 2, 3}, 0, "single");
  // Two knots in one place give a curve with no length, where dividing by the length or
  // normalising the derivative would not be finite. The answers expected instead are t = 0, the
  // knot's own position and a +z tangent.
  const Spline zero(std::vector<Vector3>{{1, 2, 3}, {1, 2, 3}});
  EXPECT_EQ(zero.GetLength(), 0);
  EXPECT_EQ(zero.DistanceToT(5), 0);
  Vector3 p, tangent, up;
  zero.Evaluate(0.5f, p, tangent, up);
  ExpectNear(p, {1, 2, 3}, 0, "zero length");
  ExpectNear(tangent, {0, 0, 1}, 0, "zero length tangent");
  EXPECT_NEAR(glm::length(up), 1, 1e-5f);
}

TEST(SplineTest, EditingKnotsRebuildsTheTable) {
  Spline s(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}});
  // Reading the length before the first edit means that a table left over from before the edit
  // would show up later as the old 10.
  EXPECT_NEAR(s.GetLength(), 10, 1e-4f);
  SplineKnot k;
  k.position = {0, 0, 20};
  s.AddKnot(k);
  EXPECT_NEAR(s.GetLength(), 20, 1e-3f);
  s.RemoveKnot(2);
  s.SetKnot(1, k);
  EXPECT_NEAR(s.GetLength(), 20, 1e-4f);
  s.SetClosed(true);
  EXPECT_NEAR(s.GetLength(), 40, 0.5f);
  EXPECT_EQ(s.curveCount(), 2);
}

TEST(SplineContainerTest, EvaluatesInWorldSpace) {
  World world;
  GameObject* go = world.CreateGameObject("path");
  go->transform().SetPosition({1, 2, 3});
  go->transform().SetRotation(Euler({0, 90, 0}));
  go->transform().SetLocalScale({2, 2, 2});
  auto* c = go->AddComponent<SplineContainer>(Spline(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}}));
  // Lengths and distances on the container are in world units: a scale of 2 turns 10 local units
  // into 20, and 5 world units along the path are 2.5 local ones.
  EXPECT_NEAR(c->GetLength(), 20, 1e-3f);
  ExpectNear(c->EvaluatePosition(1), go->transform().TransformPoint({0, 0, 10}), 1e-4f, "end");
  ExpectNear(c->EvaluateTangent(0.5f), go->transform().forward(), 1e-4f, "tangent");
  ExpectNear(c->EvaluateUp(0.5f), {0, 1, 0}, 1e-4f, "up");
  ExpectNear(c->EvaluatePositionAtDistance(5), go->transform().TransformPoint({0, 0, 2.5f}), 1e-3f, "by distance");

  go->transform().SetLocalScale({1, 1, 3});  // stretched along the path
  EXPECT_NEAR(c->GetLength(), 30, 1e-2f);
}

TEST(MeshTest, ExtrudedRibbonCounts) {
  const Spline s(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}});
  struct Case {
    int segments;
    int vertices;
    int triangles;
  };
  // A strip of n segments has n + 1 rows of two vertices and two triangles between neighbouring
  // rows: 5 segments give 12 and 10. Zero segments is treated as one.
  for (const Case c : {Case{1, 4, 2}, Case{5, 12, 10}, Case{100, 202, 200}, Case{0, 4, 2}}) {
    const MeshPtr m = Mesh::ExtrudeAlongSpline(s, 2, c.segments);
    EXPECT_EQ(m->vertexCount(), c.vertices) << c.segments;
    EXPECT_EQ(m->triangleCount(), c.triangles) << c.segments;
    EXPECT_EQ(m->uv().size(), m->vertices().size());
  }
  const MeshPtr m = Mesh::ExtrudeAlongSpline(s, 2, 5);
  // A row holds its left vertex, then its right one, half the width of 2 to either side. Index 11
  // is therefore the right vertex of the sixth row, at z = 10.
  ExpectNear(m->vertices()[0], {-1, 0, 0}, 1e-5f, "left edge");
  ExpectNear(m->vertices()[1], {1, 0, 0}, 1e-5f, "right edge");
  ExpectNear(m->vertices()[11], {1, 0, 10}, 1e-4f, "far right");
  EXPECT_NEAR(m->uv()[11].y, 10, 1e-4f);  // distance along the path
  EXPECT_NEAR(m->bounds().size().x, 2, 1e-5f);
  EXPECT_NEAR(m->bounds().size().z, 10, 1e-4f);
  const auto& v = m->vertices();
  const auto& tri = m->triangles();
  for (std::size_t i = 0; i < tri.size(); i += 3) {
    const Vector3 face = glm::cross(v[tri[i + 1]] - v[tri[i]], v[tri[i + 2]] - v[tri[i]]);
    EXPECT_GT(face.y, 0) << "triangle " << i / 3 << " faces up";
  }

  EXPECT_EQ(Mesh::ExtrudeAlongSpline(Spline(std::vector<Vector3>{{0, 0, 0}}), 2, 5)->vertexCount(), 0);
}

TEST(MeshTest, SplineExtrudeFillsTheFilter) {
  World world;
  GameObject* go = world.CreateGameObject("path");
  go->AddComponent<SplineContainer>(Spline(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}}));
  auto* extrude = go->AddComponent<SplineExtrude>();
  // Nothing here adds a MeshFilter or calls Rebuild, so adding SplineExtrude has to be enough to
  // get a filter with a mesh in it. The container is added first, so the path is already there to
  // build from.
  auto* filter = go->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->sharedMesh()->triangleCount(), 2 * 40);  // 10 units at 4 segments per unit

  go->GetComponent<SplineContainer>()->spline.SetPoints({{0, 0, 0}, {0, 0, 5}});
  extrude->segmentsPerUnit = 1;
  EXPECT_TRUE(extrude->Rebuild());
  EXPECT_EQ(filter->sharedMesh()->triangleCount(), 10);
  go->GetComponent<SplineContainer>()->spline.Clear();
  // With no knots Rebuild reports failure and also leaves the mesh empty, so the old ribbon does
  // not stay on show.
  EXPECT_FALSE(extrude->Rebuild());
  EXPECT_EQ(filter->sharedMesh()->vertexCount(), 0);
}

TEST(MeshTest, PrimitivesTable) {
  struct Case {
    const char* name;
    MeshPtr mesh;
    int vertices;
    int triangles;
    Vector3 size;
  };
  // The box has four vertices for each of its six faces, 24, so that corners can carry a different
  // normal per face. The plane's 10 × 10 cells need 11 × 11 = 121 points and 200 triangles.
  const Case cases[] = {
      {"box", Mesh::Box({1, 2, 3}), 24, 12, {1, 2, 3}},
      {"quad", Mesh::Quad(2, 1), 4, 2, {2, 1, 0}},
      {"plane", Mesh::Plane(10, 10, 10), 121, 200, {10, 0, 10}},
      {"sphere", Mesh::Sphere(0.5f, 24, 16), 425, 720, {1, 1, 1}},
      {"cylinder", Mesh::Cylinder(0.5f, 2, 24), 102, 96, {1, 2, 1}},
  };
  for (const Case& c : cases) {
    const Mesh& m = *c.mesh;
    EXPECT_EQ(m.vertexCount(), c.vertices) << c.name;
    EXPECT_EQ(m.triangleCount(), c.triangles) << c.name;
    ExpectNear(m.bounds().size(), c.size, 1e-4f, c.name);
    ExpectNear(m.bounds().center, {0, 0, 0}, 1e-4f, c.name);
    ASSERT_EQ(m.normals().size(), m.vertices().size()) << c.name;
    // Every triangle is wound to face the way its vertex normals point.
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& tri = m.triangles();
    int wrong = 0;
    for (std::size_t i = 0; i < tri.size(); i += 3) {
      const Vector3 face = glm::cross(v[tri[i + 1]] - v[tri[i]], v[tri[i + 2]] - v[tri[i]]);
      // A zero-area triangle has a zero cross product, so it counts as wrong as well. Summing the
      // three normals gives a curved surface one direction to compare with.
      if (glm::dot(face, n[tri[i]] + n[tri[i + 1]] + n[tri[i + 2]]) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST(MeshTest, TrianglesOutsideTheVerticesAreRefused) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_TRUE(m.SetTriangles({0, 2, 1}));
  LogCapture log;
  // Index 3 is one past the last of three vertices, and two indices do not make a whole triangle.
  // Both lists are refused and the earlier triangles stay in place.
  EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(m.triangles(), (std::vector<int>{0, 2, 1}));
  m.RecalculateNormals();
  // With the order 0, 2, 1 the edges are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0,
  // -1).
  ExpectNear(m.normals()[0], {0, 0, -1}, 1e-6f, "recalculated normal");

  // A filter's mesh() copies once; the shared mesh stays as it was.
  World world;
  auto shared = Mesh::Quad();
  auto* filter = world.CreateGameObject("q")->AddComponent<MeshFilter>(shared);
  MeshPtr own = filter->mesh();
  own->SetVertices({{0, 0, 0}});
  EXPECT_EQ(filter->mesh(), own);
  EXPECT_EQ(shared->vertexCount(), 4);
}

}  // namespace

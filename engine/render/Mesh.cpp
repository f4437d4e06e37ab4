/*
 * Stores mesh data as per-vertex arrays with an index list, keeps the bounds and a change counter
 * up to date, and generates basic shapes. The shapes other than the spline strip go through
 * Builder, which gathers vertices and triangles and passes them to the Mesh setters in Finish.
 * Vertices must be set before triangles, because SetTriangles checks each index against the
 * current vertex count. Triangles are wound so that cross(b - a, c - a) points out of the front,
 * which RecalculateNormals relies on.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/Spline.hpp"

namespace engine {
namespace {

// Collects geometry for the primitives.
struct Builder {
  std::vector<Vector3> v;
  std::vector<Vector3> n;
  std::vector<Vector2> uv;
  std::vector<int> tri;

  int Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<int>(v.size()) - 1;
  }
  // Keeps only triangles with an area (a sphere's pole rows collapse half their quads).
  void Triangle(int a, int b, int c) {
    // The cross product's length is twice the area: edges of 1e-5 at a right angle give 1e-10 and
    // are dropped.
    if (glm::length(glm::cross(v[b] - v[a], v[c] - v[a])) < 1e-9f) return;
    tri.insert(tri.end(), {a, b, c});
  }
  // Corners clockwise as seen from the front.
  void Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  MeshPtr Finish(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->SetName(name);
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(tri));
    return m;
  }
};

}  // namespace

Mesh::Mesh(const Mesh& source)
    : Object(),
      vertices_(source.vertices_),
      normals_(source.normals_),
      uv_(source.uv_),
      colors_(source.colors_),
      triangles_(source.triangles_),
      bounds_(source.bounds_) {
  name_ = source.name_;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  ++version_;
  RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  ++version_;
}
void Mesh::SetUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  ++version_;
}
void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  ++version_;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh ", name_, ": triangle index count ", triangles.size(), " is not a multiple of 3");
    return false;
  }
  const int count = vertexCount();
  // Every index is checked before anything is stored, so a refused list leaves the old triangles
  // and version_ in place. With 4 vertices, 3 is the highest index allowed.
  for (int i : triangles) {
    if (i < 0 || i >= count) {
      Log::Error("Mesh ", name_, ": triangle index ", i, " is outside the ", count,
                 " vertices; set the vertices first");
      return false;
    }
  }
  triangles_ = std::move(triangles);
  ++version_;
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, as starting from zero would pull the origin into the box.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& p : vertices_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sum(vertices_.size(), Vector3(0));
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // The length grows with the area, so a face twice as large pulls a shared normal twice as
    // hard. Vertices at one position but with different indices are not joined, which keeps hard
    // edges.
    const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sum[a] += face;
    sum[b] += face;
    sum[c] += face;
  }
  // Vertices that get no direction from any triangle are given an upward normal, as a zero vector
  // cannot be normalised.
  for (auto& n : sum) n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
  normals_ = std::move(sum);
  ++version_;
}

// Each face has its own 4 vertices, 24 in all, so that normals stay flat up to the edges.
MeshPtr Mesh::Box(const Vector3& size) {
  Builder b;
  const Vector3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes (right, up) as seen from outside.
  struct Face {
    Vector3 normal, right, up;
  };
  // In each entry cross(up, right) equals the normal; breaking that would turn the face inside
  // out.
  const Face faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Face& f : faces) {
    // Multiplying by h picks the half size along each axis. For size (2, 4, 6) the +X face has c
    // (1, 0, 0), r (0, 0, 3) and u (0, 2, 0), so bl is (1, -2, -3).
    const Vector3 c = f.normal * h;
    const Vector3 r = f.right * h, u = f.up * h;
    const int bl = b.Add(c - r - u, f.normal, {0, 0});
    const int tl = b.Add(c - r + u, f.normal, {0, 1});
    const int tr = b.Add(c + r + u, f.normal, {1, 1});
    const int br = b.Add(c + r - u, f.normal, {1, 0});
    b.Quad(bl, tl, tr, br);
  }
  return b.Finish("Box");
}

MeshPtr Mesh::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
  const int lon = std::max(3, longitudeSegments), lat = std::max(2, latitudeSegments);
  Builder b;
  for (int i = 0; i <= lat; ++i) {
    const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(lat);
    // Exact poles, so the collapsed triangles there are recognised and dropped.
    const float ring = (i == 0 || i == lat) ? 0.0f : std::sin(theta);
    const float height = i == 0 ? 1.0f : (i == lat ? -1.0f : std::cos(theta));
    // The last column repeats the first position so that u can end at 1 instead of wrapping to 0.
    // With 3 by 2 segments that makes 12 vertices and 6 triangles, since each row of quads touches
    // a pole.
    for (int j = 0; j <= lon; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(lon);
      const Vector3 n(ring * std::cos(phi), height, ring * std::sin(phi));
      b.Add(n * radius, n,
            {static_cast<float>(j) / static_cast<float>(lon), 1 - static_cast<float>(i) / static_cast<float>(lat)});
    }
  }
  const int row = lon + 1;
  for (int i = 0; i < lat; ++i)
    for (int j = 0; j < lon; ++j) {
      const int top = i * row + j, bottom = (i + 1) * row + j;
      b.Quad(bottom, top, top + 1, bottom + 1);
    }
  return b.Finish("Sphere");
}

MeshPtr Mesh::Cylinder(float radius, float height, int segments) {
  const int n = std::max(3, segments);
  const float h = height * 0.5f;
  Builder b;
  for (int j = 0; j <= n; ++j) {
    const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(n);
    const Vector3 dir(std::cos(phi), 0, std::sin(phi));
    const float u = static_cast<float>(j) / static_cast<float>(n);
    b.Add(dir * radius + Vector3(0, -h, 0), dir, {u, 0});
    b.Add(dir * radius + Vector3(0, h, 0), dir, {u, 1});
  }
  for (int j = 0; j < n; ++j) {
    // Columns hold a bottom and a top vertex in turn: j = 1 joins 2, 3, 5 and 4.
    const int bl = 2 * j, tl = 2 * j + 1, tr = 2 * j + 3, br = 2 * j + 2;
    b.Quad(bl, tl, tr, br);
  }
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? h : -h;
    const Vector3 normal(0, cap == 0 ? 1.0f : -1.0f, 0);
    // Caps get vertices of their own because their normals differ from the wall's. Add returns
    // consecutive indices, so the rim starts right after the centre.
    const int centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    const int first = centre + 1;
    for (int j = 0; j <= n; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(n);
      b.Add({std::cos(phi) * radius, y, std::sin(phi) * radius}, normal,
            {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    for (int j = 0; j < n; ++j) {
      // The caps face opposite ways, so one has the reverse winding of the other.
      if (cap == 0) {
        b.Triangle(centre, first + j + 1, first + j);
      } else {
        b.Triangle(centre, first + j, first + j + 1);
      }
    }
  }
  return b.Finish("Cylinder");
}

MeshPtr Mesh::Quad(float width, float height) {
  Builder b;
  const float x = width * 0.5f, y = height * 0.5f;
  const Vector3 n(0, 0, -1);
  const int bl = b.Add({-x, -y, 0}, n, {0, 0});
  const int tl = b.Add({-x, y, 0}, n, {0, 1});
  const int tr = b.Add({x, y, 0}, n, {1, 1});
  const int br = b.Add({x, -y, 0}, n, {1, 0});
  b.Quad(bl, tl, tr, br);
  return b.Finish("Quad");
}

MeshPtr Mesh::Plane(float width, float depth, int subdivisions) {
  const int s = std::max(1, subdivisions);
  Builder b;
  for (int i = 0; i <= s; ++i)
    for (int j = 0; j <= s; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(s), v = static_cast<float>(i) / static_cast<float>(s);
      b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  for (int i = 0; i < s; ++i)
    for (int j = 0; j < s; ++j) {
      // Rows have s + 1 vertices: with s = 2, i = 1 and j = 0 give near 3 and far 6.
      const int near = i * (s + 1) + j, far = (i + 1) * (s + 1) + j;
      b.Quad(near, far, far + 1, near + 1);
    }
  return b.Finish("Plane");
}

MeshPtr Mesh::ExtrudeAlongSpline(const Spline& spline, float width, int segments) {
  auto m = std::make_shared<Mesh>();
  m->SetName("Spline Extrude");
  // Fewer than two knots give a named mesh without geometry, not a null pointer.
  if (spline.knotCount() < 2) return m;
  const int n = std::max(1, segments);
  const float half = width * 0.5f;
  const float length = spline.GetLength();
  std::vector<Vector3> v, normals;
  std::vector<Vector2> uv;
  std::vector<int> tri;
  v.reserve(static_cast<std::size_t>(2 * (n + 1)));
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    Vector3 p, tangent, up;
    spline.Evaluate(t, p, tangent, up);
    // up and tangent must not be parallel, or the cross product is zero and has no direction to
    // normalise.
    const Vector3 right = glm::normalize(glm::cross(up, tangent));
    v.push_back(p - right * half);
    v.push_back(p + right * half);
    normals.push_back(up);
    normals.push_back(up);
    // Texture v runs in units of length, so a longer strip does not stretch the texture: length 10
    // in 4 segments gives 0, 2.5, 5, 7.5 and 10.
    uv.push_back({0, t * length});
    uv.push_back({1, t * length});
  }
  for (int i = 0; i < n; ++i) {
    const int left = 2 * i, right = 2 * i + 1, nextLeft = 2 * i + 2, nextRight = 2 * i + 3;
    tri.insert(tri.end(), {left, nextLeft, nextRight, left, nextRight, right});
  }
  m->SetVertices(std::move(v));
  m->SetNormals(std::move(normals));
  m->SetUV(std::move(uv));
  m->SetTriangles(std::move(tri));
  return m;
}

}  // namespace engine

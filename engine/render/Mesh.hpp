#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/Bounds.hpp"

namespace engine {

class Spline;
class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

// Triangles in the local space of the object that draws them.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to; with the
// engine's axes (+X right, +Y up, +Z forward) that is clockwise as seen from the front.
// The primitives and the extruded ribbon follow this, and their normals agree with it.
class Mesh final : public Object {
 public:
  Mesh() { name_ = "Mesh"; }
  Mesh(const Mesh& source);
  Mesh& operator=(const Mesh&) = delete;

  const std::string& name() const { return name_; }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

  // Setting the vertices recomputes the bounds.
  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetUV(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> colors);
  // Refused (logged, mesh unchanged) when the count is not a multiple of 3 or an index is out
  // of the vertex range.
  bool SetTriangles(std::vector<int> triangles);
  void Clear();

  const Bounds& bounds() const { return bounds_; }
  // Grows with every change of the geometry, so a drawing backend knows when to upload again.
  std::uint64_t version() const { return version_; }
  void RecalculateBounds();
  // Per-vertex normals: the area-weighted average of the faces around each vertex.
  void RecalculateNormals();

  // Primitives, centred on the origin.
  static MeshPtr Box(const Vector3& size = {1, 1, 1});
  static MeshPtr Sphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16);
  // Around the Y axis.
  static MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // In the XY plane, facing -Z (towards a camera looking along +Z).
  static MeshPtr Quad(float width = 1, float height = 1);
  // In the XZ plane, facing +Y, with subdivisions × subdivisions cells.
  static MeshPtr Plane(float width = 10, float depth = 10, int subdivisions = 10);

  // A flat ribbon of the given width along the spline (in the spline's space), facing the
  // spline's up vector: 2 × (segments + 1) vertices, 2 × segments triangles, rings at equal
  // distances. uv.x runs 0 (left edge) to 1 (right edge); uv.y is the distance along the spline
  // in world units, so a shader can reveal the path by length. Fewer than two knots: empty.
  static MeshPtr ExtrudeAlongSpline(const Spline& spline, float width, int segments);

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

}  // namespace engine

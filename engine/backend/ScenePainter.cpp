#include "engine/backend/ScenePainter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/UiPainter.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/render/WorldText.hpp"

namespace engine {
namespace {
SDL_Color ToSdl(const Color& c) {
  auto u = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

Color MainColor(const Renderer& r) {
  const Material* m = r.sharedMaterial().get();
  if (m && m->HasProperty("_BaseColor") && !m->HasProperty("_Color")) return r.GetEffectiveColor("_BaseColor");
  return m ? r.GetEffectiveColor("_Color") : Color{0.8f, 0.8f, 0.8f, 1};
}

const Vector3 kLight = glm::normalize(Vector3(0.35f, 1.0f, -0.45f));
}  // namespace

int ScenePainter::Draw(World& world, UiPainter& text, int screenW, int screenH) {
  Camera* cam = Camera::main();
  if (!cam) return 0;
  vertices_.clear();
  tris_.clear();
  const float h = static_cast<float>(screenH);
  const float sw = static_cast<float>(screenW);
  auto project = [&](const Vector3& w, SDL_FPoint& out, float& depth) {
    const Vector3 s = cam->WorldToScreenPoint(w);
    out = {s.x, h - s.y};
    depth = s.z;
    return s.z > cam->nearClipPlane && s.z < cam->farClipPlane;
  };
  auto addTri = [&](const Vector3 (&w)[3], const Color& base, bool shade, const Vector3* normal) {
    SDL_FPoint p[3];
    float d[3];
    for (int i = 0; i < 3; ++i)
      if (!project(w[i], p[i], d[i])) return;
    // Off-screen triangles are dropped early.
    const float minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    if (maxX < 0 || minX > sw || maxY < 0 || minY > h) return;
    Color c = base;
    if (shade) {
      Vector3 n = normal ? *normal : glm::cross(w[1] - w[0], w[2] - w[0]);
      const float len = glm::length(n);
      const float lambert = len > 1e-9f ? std::abs(glm::dot(n / len, kLight)) : 1.0f;
      const float k = 0.45f + 0.55f * lambert;
      c = {base.r * k, base.g * k, base.b * k, base.a};
    }
    const SDL_Color sc = ToSdl(c);
    tris_.push_back({(d[0] + d[1] + d[2]) / 3, static_cast<int>(vertices_.size())});
    for (int i = 0; i < 3; ++i) vertices_.push_back(SDL_Vertex{p[i], sc, SDL_FPoint{0, 0}});
  };

  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    auto* filter = r->gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) continue;
    const Mesh& mesh = *filter->sharedMesh();
    const Matrix4 m = r->transform().localToWorldMatrix();
    const Color base = MainColor(*r);
    if (base.a <= 0.002f) continue;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    const bool colored = mesh.colors().size() == v.size();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
      const Vector3 w[3] = {Vector3(m * Vector4(v[static_cast<std::size_t>(t[i])], 1)),
                            Vector3(m * Vector4(v[static_cast<std::size_t>(t[i + 1])], 1)),
                            Vector3(m * Vector4(v[static_cast<std::size_t>(t[i + 2])], 1))};
      Color c = base;
      if (colored) {
        const Color vc = mesh.colors()[static_cast<std::size_t>(t[i])];
        c = {c.r * vc.r, c.g * vc.g, c.b * vc.b, c.a * vc.a};
      }
      addTri(w, c, true, nullptr);
    }
  }

  // Ribbons and particles face the camera.
  const Vector3 camForward = cam->transform().forward();
  auto ribbon = [&](const std::vector<Vector3>& pts, auto widthAt, auto colorAt) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const float t0 = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
      const float t1 = static_cast<float>(i + 1) / static_cast<float>(pts.size() - 1);
      Vector3 dir = pts[i + 1] - pts[i];
      if (glm::length(dir) < 1e-6f) continue;
      Vector3 side = glm::cross(dir, camForward);
      if (glm::length(side) < 1e-6f) continue;
      side = glm::normalize(side);
      const Vector3 a0 = pts[i] - side * widthAt(t0) * 0.5f, a1 = pts[i] + side * widthAt(t0) * 0.5f;
      const Vector3 b0 = pts[i + 1] - side * widthAt(t1) * 0.5f, b1 = pts[i + 1] + side * widthAt(t1) * 0.5f;
      const Color c = colorAt((t0 + t1) / 2);
      const Vector3 q1[3] = {a0, a1, b1};
      const Vector3 q2[3] = {a0, b1, b0};
      addTri(q1, c, false, nullptr);
      addTri(q2, c, false, nullptr);
    }
  };
  for (LineRenderer* l : world.FindObjectsOfType<LineRenderer>())
    ribbon(l->WorldPositions(), [&](float t) { return l->WidthAt(t); }, [&](float t) { return l->ColorAt(t); });
  for (TrailRenderer* tr : world.FindObjectsOfType<TrailRenderer>()) {
    std::vector<Vector3> pts;
    for (const auto& p : tr->points()) pts.push_back(p.position);
    pts.push_back(tr->transform().position());
    const float w0 = tr->startWidth, w1 = tr->endWidth;
    const Color c = MainColor(*tr);
    ribbon(pts, [&](float t) { return w1 + (w0 - w1) * t; }, [&](float t) { return Color{c.r, c.g, c.b, c.a * t}; });
  }
  const Vector3 camUp = cam->transform().up(), camRight = cam->transform().right();
  for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) {
    for (const Particle& p : ps->particles()) {
      const Vector3 c = ps->WorldPosition(p);
      const float s = p.size * 0.5f;
      const Vector3 q1[3] = {c - camRight * s - camUp * s, c + camRight * s - camUp * s, c + camRight * s + camUp * s};
      const Vector3 q2[3] = {c - camRight * s - camUp * s, c + camRight * s + camUp * s, c - camRight * s + camUp * s};
      addTri(q1, p.color, false, nullptr);
      addTri(q2, p.color, false, nullptr);
    }
  }

  // Far to near.
  std::sort(tris_.begin(), tris_.end(), [](const Tri& a, const Tri& b) { return a.depth > b.depth; });
  sorted_.clear();
  sorted_.reserve(vertices_.size());
  for (const Tri& t : tris_)
    for (int i = 0; i < 3; ++i) sorted_.push_back(vertices_[static_cast<std::size_t>(t.first + i)]);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!sorted_.empty())
    SDL_RenderGeometry(renderer_, nullptr, sorted_.data(), static_cast<int>(sorted_.size()), nullptr, 0);

  // World text over the geometry, scaled by distance.
  for (WorldText* wt : world.FindObjectsOfType<WorldText>()) {
    if (wt->text.empty()) continue;
    SDL_FPoint p;
    float d;
    if (!project(wt->transform().position(), p, d)) continue;
    text.DrawText(wt->text, p.x, p.y, wt->ScreenLineHeight(*cam), wt->color);
  }
  return static_cast<int>(tris_.size());
}

}  // namespace engine

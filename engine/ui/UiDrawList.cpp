#include "engine/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {
namespace {

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Look {
  UiDrawBatch::Kind kind = UiDrawBatch::Kind::Solid;
  std::string sprite, text;
  bool bold = false, italic = false, silhouette = false;
  Vector2 pixelSize{0, 0};
};

class Walker {
 public:
  Walker(std::vector<UiDrawBatch>& out, const Rect& screen) : out_(out), screen_(screen) {}
  int graphics = 0;

  void Walk(GameObject& g, bool root) {
    if (!g.activeInHierarchy()) return;
    // A nested canvas that is switched off hides what it holds (a closed panel).
    if (!root)
      if (auto* c = g.GetComponent<Canvas>(); c && !c->enabled()) return;
    const auto* rt = g.GetComponent<RectTransform>();
    if (rt && Mask::ShowsGraphic(g)) {
      const ScreenMapping map = rt->Mapping();
      for (Graphic* gr : g.GetComponents<Graphic>())
        if (gr->isActiveAndEnabled()) Draw(*gr, *rt, map);
    }
    const std::size_t depth = clips_.size();
    Mask::RegionsOf(g, clips_);
    for (Transform* child : g.transform().children()) Walk(child->gameObject(), false);
    clips_.resize(depth);
  }

 private:
  void Emit(const Look& look, UiTriangles tris, const ScreenMapping& map) {
    if (tris.empty()) return;
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (UiVertex& v : tris) {
      Vector2 s;
      if (!map.Map(v.position, s)) return;  // behind the camera
      v.position = s;
      lo = glm::min(lo, s);
      hi = glm::max(hi, s);
    }
    if (hi.x < screen_.xMin() || lo.x > screen_.xMax() || hi.y < screen_.yMin() || lo.y > screen_.yMax()) return;
    for (const ClipRegion& c : clips_) {
      UiTriangles kept;
      UiGeometry::Clip(tris, c, kept);
      tris.swap(kept);
      if (tris.empty()) return;
    }
    if (!out_.empty()) {
      UiDrawBatch& last = out_.back();
      const bool same = last.kind == look.kind && last.sprite == look.sprite && last.text == look.text &&
                        last.bold == look.bold && last.italic == look.italic && last.silhouette == look.silhouette &&
                        last.pixelSize == look.pixelSize;
      if (same) {
        last.triangles.insert(last.triangles.end(), tris.begin(), tris.end());
        return;
      }
    }
    out_.push_back(
        {look.kind, look.sprite, look.text, look.bold, look.italic, look.silhouette, look.pixelSize, std::move(tris)});
  }

  // Behind the graphic: its shadows and outlines, each a copy in the effect's colour.
  void Effects(const Graphic& g, const Look& look, const UiTriangles& tris, const ScreenMapping& map, float alpha) {
    for (const Shadow* s : g.gameObject().GetComponents<Shadow>()) {
      if (!s->isActiveAndEnabled()) continue;
      Color c = s->effectColor;
      if (s->useGraphicAlpha) c.a *= alpha;
      const Vector2 d = s->effectDistance;
      std::vector<Vector2> offsets{d};
      if (dynamic_cast<const Outline*>(s))
        offsets = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}, {d.x, 0}, {-d.x, 0}, {0, d.y}, {0, -d.y}};
      Look l = look;
      l.silhouette = look.kind == UiDrawBatch::Kind::Sprite;
      for (const Vector2& o : offsets) {
        UiTriangles copy = tris;
        for (UiVertex& v : copy) {
          v.position += o;
          v.color = c;
        }
        Emit(l, std::move(copy), map);
      }
    }
  }

  static Look SpriteLook(const SpriteInfo* s, Vector2 pixelSize) {
    Look l;
    if (s && !s->file.empty()) {
      l.kind = UiDrawBatch::Kind::Sprite;
      l.sprite = s->name;
      l.pixelSize = {std::ceil(pixelSize.x), std::ceil(pixelSize.y)};
    }
    return l;
  }

  void DrawImage(const Image& img, const RectTransform& rt, const ScreenMapping& map, Color c) {
    const SpriteInfo* s = SpriteLibrary::Find(img.sprite);
    if (s && s->file.empty()) c = Mul(c, s->color);
    const Rect rect = rt.rect();
    const Vector2 scale = rt.ScreenScale();
    const bool framed = img.type == ImageType::Sliced || img.type == ImageType::Tiled;
    const float k = img.pixelsPerUnitMultiplier > 0 ? img.pixelsPerUnitMultiplier : 1;
    const Look look = SpriteLook(s, framed && s ? s->size / k * scale : rect.size() * scale);
    const Material* m = img.material.get();
    UiTriangles tris, layers;  // the image's own shape, and what a material lays over it
    // A part of the image from the left: sliced images keep their frame, others are cut.
    auto part = [&](float amount, const Color& col, UiTriangles& out) {
      if (img.type == ImageType::Sliced && s && s->hasBorder()) {
        UiGeometry::Sliced({rect.x, rect.y, rect.width * std::clamp(amount, 0.0f, 1.0f), rect.height}, *s,
                           img.pixelsPerUnitMultiplier, true, col, out);
      } else {
        UiGeometry::Fill(FillMethod::Horizontal, 0, amount, true, rect, {0, 0, 1, 1}, col, out);
      }
    };
    if (m && m->HasProperty("_DamageSliderA")) {
      // The two-layer bar: the trailing layer under the current one, over a dark back.
      UiGeometry::ImageMesh(img, rect, s, Mul(m->GetColor("_BackColor"), {1, 1, 1, c.a}), tris);
      part(m->GetFloat("_DamageSliderB"), Mul(m->GetColor("_ColorB"), {1, 1, 1, c.a}), layers);
      part(m->GetFloat("_DamageSliderA"), Mul(m->GetColor("_ColorA"), c), layers);
    } else if (m && m->HasProperty("_M_GradientSlider")) {
      const bool filled = img.type == ImageType::Filled;
      UiGeometry::Fill(filled ? img.fillMethod : FillMethod::Radial360, filled ? img.fillOrigin : 2,
                       m->GetFloat("_M_GradientSlider"), img.fillClockwise, rect, {0, 0, 1, 1}, c, tris);
    } else {
      UiGeometry::ImageMesh(img, rect, s, c, tris);
    }
    Effects(img, look, tris, map, c.a);
    tris.insert(tris.end(), layers.begin(), layers.end());
    Emit(look, std::move(tris), map);
    if (m && m->HasProperty("_ShineAlpha") && m->GetFloat("_ShineAlpha") > 0) {
      // A slanted band of light across the image.
      const float w = rect.width * std::clamp(m->GetFloat("_ShineSize"), 0.02f, 1.0f);
      const float slant = rect.height * 0.4f;
      const float x = rect.xMin() - w - slant + (rect.width + 2 * w + 2 * slant) * m->GetFloat("_ShinePosition");
      UiTriangles band, shine;
      UiGeometry::Quad(rect, {0, 0, 1, 1}, {1, 1, 1, 0.6f * m->GetFloat("_ShineAlpha") * c.a}, band);
      UiGeometry::Clip(
          band,
          {{{x, rect.yMin()}, {x + w, rect.yMin()}, {x + w + slant, rect.yMax()}, {x + slant, rect.yMax()}}, false},
          shine);
      Emit({}, shine, map);
    }
  }

  void DrawText(const Text& text, const RectTransform& rt, const ScreenMapping& map, const Color& drawn) {
    if (text.text.empty()) return;
    const TextLayout& layout = RichText::CachedLayoutOf(text, rt.rect());
    const float scale = rt.ScreenScale().y;
    // Tag colours replace the colour; the tint and the groups' alpha still apply.
    const Color over{text.tint.r, text.tint.g, text.tint.b, drawn.a / std::max(1e-6f, text.color.a)};
    for (const TextPiece& p : layout.pieces) {
      Look look;
      UiTriangles tris;
      if (!p.sprite.empty()) {
        look = SpriteLook(SpriteLibrary::Find(p.sprite), p.rect.size() * scale);
        UiGeometry::Quad(p.rect, {0, 0, 1, 1}, {1, 1, 1, over.a * text.color.a}, tris);
      } else {
        look.kind = UiDrawBatch::Kind::Text;
        look.text = p.text;
        look.bold = p.style.bold;
        look.italic = p.style.italic;
        look.pixelSize = {std::ceil(p.rect.width * scale), std::round(p.style.size * scale)};
        UiGeometry::Quad(p.rect, {0, 0, 1, 1}, Mul(p.style.color, over), tris);
      }
      Effects(text, look, tris, map, drawn.a);
      Emit(look, std::move(tris), map);
    }
  }

  void DrawParticles(const UIParticle& ui, const RectTransform& rt, const ScreenMapping& map, const Color& c) {
    const SpriteInfo* s = SpriteLibrary::Find(ui.sprite);
    const float scale = rt.ScreenScale().y;
    for (const UIParticle::Quad& q : ui.Quads()) {
      const Color col = Mul(Mul(q.color, c), s && s->file.empty() ? s->color : Color::White());
      UiTriangles tris;
      const Rect r{q.center.x - q.size / 2, q.center.y - q.size / 2, q.size, q.size};
      if (s && s->file.empty())
        UiGeometry::Shape(s->shape, r, col, tris);
      else
        UiGeometry::Quad(r, {0, 0, 1, 1}, col, tris);
      if (q.rotation != 0) {
        const float a = glm::radians(q.rotation), cs = std::cos(a), sn = std::sin(a);
        for (UiVertex& v : tris) {
          const Vector2 d = v.position - q.center;
          v.position = q.center + Vector2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
      }
      Emit(SpriteLook(s, {q.size * scale, q.size * scale}), std::move(tris), map);
    }
  }

  void Draw(const Graphic& g, const RectTransform& rt, const ScreenMapping& map) {
    const Color c = g.DrawColor();
    if (c.a <= 0.002f) return;
    ++graphics;
    if (const auto* img = dynamic_cast<const Image*>(&g))
      DrawImage(*img, rt, map, c);
    else if (const auto* text = dynamic_cast<const Text*>(&g))
      DrawText(*text, rt, map, c);
    else if (const auto* ui = dynamic_cast<const UIParticle*>(&g))
      DrawParticles(*ui, rt, map, c);
  }

  std::vector<UiDrawBatch>& out_;
  Rect screen_;
  std::vector<ClipRegion> clips_;
};

float CameraDistance(const Canvas& c) {
  const Camera* cam = dynamic_cast<const Camera*>(c.worldCamera.Get());
  if (!cam) cam = Camera::main();
  if (!cam) return 0;
  return glm::length(c.gameObject().transform().position() - cam->transform().position());
}

}  // namespace

void UiDrawList::Build(World& world, int screenWidth, int screenHeight) {
  batches_.clear();
  std::vector<Canvas*> worldCanvases, screenCanvases;
  for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    (c->renderMode == RenderMode::WorldSpace ? worldCanvases : screenCanvases).push_back(c);
  }
  std::vector<std::pair<float, Canvas*>> byDistance;
  for (Canvas* c : worldCanvases) byDistance.emplace_back(CameraDistance(*c), c);
  std::stable_sort(byDistance.begin(), byDistance.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::stable_sort(screenCanvases.begin(), screenCanvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Walker walker(batches_, {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
  for (auto& [d, c] : byDistance) walker.Walk(c->gameObject(), true);
  for (Canvas* c : screenCanvases) walker.Walk(c->gameObject(), true);
  graphics_ = walker.graphics;
}

}  // namespace engine

#include "engine/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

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

// What a draw is of; the names point into the sprite library and the texts' layouts, which stay
// put while the list is built.
struct Look {
  UiDrawBatch::Kind kind = UiDrawBatch::Kind::Solid;
  std::string_view sprite, text;
  bool bold = false, italic = false, silhouette = false;
  Vector2 pixelSize{0, 0};
};

class Walker {
 public:
  Walker(std::vector<UiDrawBatch>& out, std::vector<UiTriangles>& spare, const Rect& screen)
      : out_(out), spare_(spare), screen_(screen) {}
  int graphics = 0;

  void Walk(GameObject& g, bool root) {
    if (!g.activeInHierarchy()) return;
    // A nested canvas that is switched off hides what it holds (a closed panel).
    if (!root)
      if (auto* c = g.GetComponent<Canvas>(); c && !c->enabled()) return;
    const auto* rt = g.GetComponent<RectTransform>();
    frames_.push_back(FrameOf(g, rt, root));
    const Frame& f = frames_.back();
    if (rt && g.GetComponent<Graphic>() && Mask::ShowsGraphic(g)) {
      const ScreenMapping map = MappingOf(*rt);
      const Rect rect = f.rt ? f.rect : rt->rect();
      const Vector2 scale = map.Scale();
      shadows_.clear();
      if (g.GetComponent<Shadow>())
        for (const Shadow* s : g.GetComponents<Shadow>())
          if (s->isActiveAndEnabled()) shadows_.push_back(s);
      for (Graphic* gr : g.GetComponents<Graphic>())
        if (gr->isActiveAndEnabled()) Draw(*gr, rect, scale, map, f.groups);
    }
    const std::size_t depth = clips_.size();
    Mask::RegionsOf(g, clips_);
    for (std::size_t i = depth; i < clips_.size(); ++i)
      outlines_.push_back(UiGeometry::CounterClockwise(clips_[i].polygon));
    for (Transform* child : g.transform().children()) Walk(child->gameObject(), false);
    clips_.resize(depth);
    outlines_.resize(depth);
    frames_.pop_back();
  }

 private:
  // What the walk knows of a rectangle on its way down, so that each one's rectangle and place
  // on the screen come from its parent's instead of a walk up to the root. `rt` is null where
  // the chain to a root canvas is broken (an object without a rectangle); below that each
  // rectangle works its own out.
  struct Frame {
    const RectTransform* rt = nullptr;
    Rect rect;
    Vector2 pivot, ex, ey;  // the step into the parent's frame (see RectTransform::Mapping)
    bool groups = false;    // a canvas group on the object or above it
  };

  Frame FrameOf(const GameObject& g, const RectTransform* rt, bool root) const {
    Frame f;
    if (root) {
      for (const Transform* t = &g.transform(); t && !f.groups; t = t->parent())
        f.groups = t->gameObject().GetComponent<CanvasGroup>() != nullptr;
      if (rt && rt->IsRootCanvas()) {
        f.rt = rt;
        f.rect = rt->rect();
      }
      return f;
    }
    const Frame& parent = frames_.back();
    f.groups = parent.groups || g.GetComponent<CanvasGroup>();
    if (rt && parent.rt) {
      f.rt = rt;
      f.rect = rt->RectIn(parent.rect);
      f.pivot = rt->PivotIn(parent.rect);
      rt->AxesInParent(f.ex, f.ey);
    }
    return f;
  }

  // The same steps as RectTransform::Mapping, from the frames the walk keeps.
  ScreenMapping MappingOf(const RectTransform& rt) const {
    if (!frames_.back().rt) return rt.Mapping();
    ScreenMapping m;
    for (std::size_t i = frames_.size() - 1; i > 0; --i) m.IntoParent(frames_[i].pivot, frames_[i].ex, frames_[i].ey);
    frames_.front().rt->FromRootCanvas(m);
    return m;
  }

  // Maps the triangles (changing them) to the screen, clips them by the masks and adds them to
  // the list.
  void Emit(const Look& look, UiTriangles& tris, const ScreenMapping& map) {
    if (tris.empty()) return;
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (UiVertex& v : tris) {
      Vector2 s;
      if (!map.projected)
        s = map.ToRoot(v.position);  // what Map does on a screen canvas, without the call
      else if (!map.Map(v.position, s))
        return;  // behind the camera
      v.position = s;
      lo = glm::min(lo, s);
      hi = glm::max(hi, s);
    }
    if (hi.x < screen_.xMin() || lo.x > screen_.xMax() || hi.y < screen_.yMin() || lo.y > screen_.yMax()) return;
    UiTriangles* in = &tris;
    for (std::size_t i = 0; i < clips_.size(); ++i) {
      const ClipRegion& c = clips_[i];
      // Most triangles lie inside the masks, which then leave them as they are.
      if (!c.inverted && UiGeometry::Inside(*in, outlines_[i])) continue;
      UiTriangles& kept = in == &clipped_ ? clippedToo_ : clipped_;
      kept.clear();
      UiGeometry::Clip(*in, c, kept);
      in = &kept;
      if (in->empty()) return;
    }
    if (!out_.empty()) {
      UiDrawBatch& last = out_.back();
      const bool same = last.kind == look.kind && last.sprite == look.sprite && last.text == look.text &&
                        last.bold == look.bold && last.italic == look.italic && last.silhouette == look.silhouette &&
                        last.pixelSize == look.pixelSize;
      if (same) {
        last.triangles.insert(last.triangles.end(), in->begin(), in->end());
        return;
      }
    }
    UiTriangles kept;
    if (!spare_.empty()) {
      kept = std::move(spare_.back());
      spare_.pop_back();
    }
    kept.assign(in->begin(), in->end());
    out_.push_back({look.kind, std::string(look.sprite), std::string(look.text), look.bold, look.italic,
                    look.silhouette, look.pixelSize, std::move(kept)});
  }

  // Behind the graphic: its shadows and outlines, each a copy in the effect's colour.
  void Effects(const Look& look, const UiTriangles& tris, const ScreenMapping& map, float alpha) {
    for (const Shadow* s : shadows_) {
      Color c = s->effectColor;
      if (s->useGraphicAlpha) c.a *= alpha;
      const Vector2 d = s->effectDistance;
      const Vector2 around[8] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y},
                                 {d.x, 0},   {-d.x, 0},   {0, d.y},    {0, -d.y}};
      const std::size_t copies = dynamic_cast<const Outline*>(s) ? 8 : 1;
      Look l = look;
      l.silhouette = look.kind == UiDrawBatch::Kind::Sprite;
      for (std::size_t i = 0; i < copies; ++i) {
        const Vector2& o = around[i];
        copy_.assign(tris.begin(), tris.end());
        for (UiVertex& v : copy_) {
          v.position += o;
          v.color = c;
        }
        Emit(l, copy_, map);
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

  void DrawImage(const Image& img, const Rect& rect, Vector2 scale, const ScreenMapping& map, Color c) {
    const SpriteInfo* s = SpriteLibrary::Find(img.sprite);
    if (s && s->file.empty()) c = Mul(c, s->color);
    const bool framed = img.type == ImageType::Sliced || img.type == ImageType::Tiled;
    const float k = img.pixelsPerUnitMultiplier > 0 ? img.pixelsPerUnitMultiplier : 1;
    const Look look = SpriteLook(s, framed && s ? s->size / k * scale : rect.size() * scale);
    const Material* m = img.material.get();
    // The image's own shape, and what a material lays over it.
    UiTriangles& tris = shape_;
    UiTriangles& layers = layers_;
    tris.clear();
    layers.clear();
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
    Effects(look, tris, map, c.a);
    tris.insert(tris.end(), layers.begin(), layers.end());
    Emit(look, tris, map);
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

  void DrawText(const Text& text, const Rect& rect, Vector2 screenScale, const ScreenMapping& map, const Color& drawn) {
    if (text.text.empty()) return;
    const TextLayout& layout = RichText::CachedLayoutOf(text, rect);
    const float scale = screenScale.y;
    // Tag colours replace the colour; the tint and the groups' alpha still apply.
    const Color over{text.tint.r, text.tint.g, text.tint.b, drawn.a / std::max(1e-6f, text.color.a)};
    for (const TextPiece& p : layout.pieces) {
      Look look;
      UiTriangles& tris = shape_;
      tris.clear();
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
      Effects(look, tris, map, drawn.a);
      Emit(look, tris, map);
    }
  }

  void DrawParticles(const UIParticle& ui, Vector2 screenScale, const ScreenMapping& map, const Color& c) {
    const SpriteInfo* s = SpriteLibrary::Find(ui.sprite);
    const float scale = screenScale.y;
    for (const UIParticle::Quad& q : ui.Quads()) {
      const Color col = Mul(Mul(q.color, c), s && s->file.empty() ? s->color : Color::White());
      UiTriangles& tris = shape_;
      tris.clear();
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
      Emit(SpriteLook(s, {q.size * scale, q.size * scale}), tris, map);
    }
  }

  void Draw(const Graphic& g, const Rect& rect, Vector2 scale, const ScreenMapping& map, bool groups) {
    // Without canvas groups the groups' alpha is 1: DrawColor's product without the walk up.
    const Color c = groups
                        ? g.DrawColor()
                        : Color{g.color.r * g.tint.r, g.color.g * g.tint.g, g.color.b * g.tint.b, g.color.a * g.tint.a};
    if (c.a <= 0.002f) return;
    ++graphics;
    if (const auto* img = dynamic_cast<const Image*>(&g))
      DrawImage(*img, rect, scale, map, c);
    else if (const auto* text = dynamic_cast<const Text*>(&g))
      DrawText(*text, rect, scale, map, c);
    else if (const auto* ui = dynamic_cast<const UIParticle*>(&g))
      DrawParticles(*ui, scale, map, c);
  }

  std::vector<UiDrawBatch>& out_;
  std::vector<UiTriangles>& spare_;
  Rect screen_;
  std::vector<ClipRegion> clips_;
  std::vector<std::vector<Vector2>> outlines_;  // the clips' outlines, counter-clockwise
  std::vector<Frame> frames_;
  std::vector<const Shadow*> shadows_;  // the enabled shadows of the object being drawn
  // Scratch lists, kept between draws so that they keep their room.
  UiTriangles shape_, layers_, copy_, clipped_, clippedToo_;
};

float CameraDistance(const Canvas& c) {
  const Camera* cam = dynamic_cast<const Camera*>(c.worldCamera.Get());
  if (!cam) cam = Camera::main();
  if (!cam) return 0;
  return glm::length(c.gameObject().transform().position() - cam->transform().position());
}

}  // namespace

void UiDrawList::Build(World& world, int screenWidth, int screenHeight) {
  for (UiDrawBatch& b : batches_) {
    b.triangles.clear();
    spare_.push_back(std::move(b.triangles));
  }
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
  Walker walker(batches_, spare_, {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
  for (auto& [d, c] : byDistance) walker.Walk(c->gameObject(), true);
  for (Canvas* c : screenCanvases) walker.Walk(c->gameObject(), true);
  graphics_ = walker.graphics;
}

}  // namespace engine

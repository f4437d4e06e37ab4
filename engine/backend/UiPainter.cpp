#include "engine/backend/UiPainter.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

SDL_Color ToSdl(const Color& c) {
  auto u = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

SDL_Vertex Vert(float x, float y, SDL_Color c) { return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{0, 0}}; }
}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, const std::string& assetsRoot) : renderer_(renderer) {
  ttfReady_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ttfReady_) Log::Error("text drawing is off: ", TTF_GetError());
  LoadSprites(assetsRoot);
}

UiPainter::~UiPainter() {
  for (auto& [k, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

void UiPainter::LoadSprites(const std::string& assetsRoot) {
  const std::string path = assetsRoot + "/ui/sprites.json";
  std::ifstream in(path);
  if (!in) return;
  try {
    const auto doc = nlohmann::json::parse(in);
    for (const auto& [name, v] : doc.at("sprites").items()) {
      SpriteLook look;
      const std::string shape = v.value("shape", "rect");
      look.shape = shape == "circle" ? SpriteLook::Shape::Circle
                   : shape == "roundrect" ? SpriteLook::Shape::RoundRect
                                          : SpriteLook::Shape::Rect;
      if (v.contains("color") && v["color"].is_array() && v["color"].size() >= 3) {
        look.r = v["color"][0].get<float>();
        look.g = v["color"][1].get<float>();
        look.b = v["color"][2].get<float>();
        look.a = v["color"].size() > 3 ? v["color"][3].get<float>() : 1.0f;
      }
      sprites_[name] = look;
    }
  } catch (const std::exception& e) {
    Log::Error(path, ": ", e.what(), " (expected {\"sprites\":{\"name\":{\"shape\":\"rect|roundrect|circle\",\"color\":[r,g,b,a]}}})");
  }
}

TTF_Font* UiPainter::Font(int size, bool bold) {
  if (!ttfReady_) return nullptr;
  size = std::clamp(size, 4, 400);
  auto key = std::make_pair(size, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(bold ? kFontBold : kFont, size);
  if (!f) Log::Error("font ", bold ? kFontBold : kFont, " could not be opened: ", TTF_GetError());
  fonts_[key] = f;
  return f;
}

UiPainter::TextEntry* UiPainter::TextTexture(const TextKey& key) {
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(key.size, key.bold);
  if (!font || key.text.empty()) return nullptr;
  const SDL_Color c{static_cast<Uint8>(key.rgba >> 24), static_cast<Uint8>(key.rgba >> 16),
                    static_cast<Uint8>(key.rgba >> 8), static_cast<Uint8>(key.rgba)};
  SDL_Surface* surface = key.wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), c, static_cast<Uint32>(key.wrap))
                                      : TTF_RenderUTF8_Blended(font, key.text.c_str(), c);
  if (!surface) return nullptr;
  TextEntry e;
  e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.w = surface->w;
  e.h = surface->h;
  e.lastUsed = frame_;
  SDL_FreeSurface(surface);
  return &(texts_[key] = e);
}

void UiPainter::DrawText(const std::string& text, float x, float y, float pixelHeight, const Color& c) {
  const int px = static_cast<int>(std::lround(pixelHeight));
  if (px < 4 || text.empty()) return;
  const SDL_Color sc = ToSdl(c);
  const unsigned rgba = (unsigned(sc.r) << 24) | (unsigned(sc.g) << 16) | (unsigned(sc.b) << 8) | sc.a;
  TextEntry* e = TextTexture({text, px, rgba, true, 0});
  if (!e || !e->texture) return;
  const SDL_FRect dst{x - static_cast<float>(e->w) / 2, y - static_cast<float>(e->h) / 2, static_cast<float>(e->w),
                      static_cast<float>(e->h)};
  SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
}

void UiPainter::FillRect(const Rect& r, const Color& c, int screenH) {
  const SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  const SDL_FRect fr{r.x, static_cast<float>(screenH) - r.yMax(), r.width, r.height};
  SDL_RenderFillRectF(renderer_, &fr);
}

void UiPainter::DrawShape(const Rect& r, const Color& c, SpriteLook::Shape shape, int screenH) {
  if (shape == SpriteLook::Shape::Rect) {
    FillRect(r, c, screenH);
    return;
  }
  const SDL_Color s = ToSdl(c);
  const float top = static_cast<float>(screenH) - r.yMax();
  std::vector<SDL_Vertex> v;
  auto fan = [&](float cx, float cy, float rx, float ry, float a0, float a1, int steps) {
    for (int i = 0; i < steps; ++i) {
      const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
      const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
      v.push_back(Vert(cx, cy, s));
      v.push_back(Vert(cx + std::cos(t0) * rx, cy + std::sin(t0) * ry, s));
      v.push_back(Vert(cx + std::cos(t1) * rx, cy + std::sin(t1) * ry, s));
    }
  };
  if (shape == SpriteLook::Shape::Circle) {
    fan(r.x + r.width / 2, top + r.height / 2, r.width / 2, r.height / 2, 0, 6.2831853f, 32);
  } else {
    const float rad = std::min(r.width, r.height) * 0.2f;
    FillRect({r.x + rad, r.y, r.width - 2 * rad, r.height}, c, screenH);
    FillRect({r.x, r.y + rad, rad, r.height - 2 * rad}, c, screenH);
    FillRect({r.xMax() - rad, r.y + rad, rad, r.height - 2 * rad}, c, screenH);
    const float pi = 3.14159265f;
    fan(r.x + rad, top + rad, rad, rad, pi, 1.5f * pi, 6);
    fan(r.xMax() - rad, top + rad, rad, rad, 1.5f * pi, 2 * pi, 6);
    fan(r.xMax() - rad, top + r.height - rad, rad, rad, 0, 0.5f * pi, 6);
    fan(r.x + rad, top + r.height - rad, rad, rad, 0.5f * pi, pi, 6);
  }
  if (!v.empty()) SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void UiPainter::DrawFilled(const Rect& r, const Color& c, int method, int origin, float amount, bool clockwise,
                           int screenH) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (method == static_cast<int>(FillMethod::Horizontal)) {
    const float w = r.width * amount;
    FillRect({origin == 1 ? r.xMax() - w : r.x, r.y, w, r.height}, c, screenH);
    return;
  }
  if (method == static_cast<int>(FillMethod::Vertical)) {
    const float h = r.height * amount;
    FillRect({r.x, origin == 1 ? r.yMax() - h : r.y, r.width, h}, c, screenH);
    return;
  }
  // Radial fills as a pie from the top, clockwise unless asked otherwise.
  const SDL_Color s = ToSdl(c);
  const float cx = r.x + r.width / 2, cy = static_cast<float>(screenH) - (r.y + r.height / 2);
  const float rx = r.width / 2 * 1.42f, ry = r.height / 2 * 1.42f;
  const int steps = std::max(2, static_cast<int>(48 * amount));
  std::vector<SDL_Vertex> v;
  const float start = -1.5707963f, span = 6.2831853f * amount * (clockwise ? 1.0f : -1.0f);
  for (int i = 0; i < steps; ++i) {
    const float t0 = start + span * static_cast<float>(i) / static_cast<float>(steps);
    const float t1 = start + span * static_cast<float>(i + 1) / static_cast<float>(steps);
    v.push_back(Vert(cx, cy, s));
    v.push_back(Vert(cx + std::cos(t0) * rx, cy + std::sin(t0) * ry, s));
    v.push_back(Vert(cx + std::cos(t1) * rx, cy + std::sin(t1) * ry, s));
  }
  const SDL_Rect clip{static_cast<int>(r.x), static_cast<int>(static_cast<float>(screenH) - r.yMax()),
                      static_cast<int>(r.width + 1), static_cast<int>(r.height + 1)};
  SDL_Rect old;
  const bool hadClip = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &old);
  SDL_Rect use = clip;
  if (hadClip) SDL_IntersectRect(&clip, &old, &use);
  SDL_RenderSetClipRect(renderer_, &use);
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
  SDL_RenderSetClipRect(renderer_, hadClip ? &old : nullptr);
}

void UiPainter::DrawObject(GameObject& g, int screenH, bool clipped, int cx, int cy, int cw, int ch) {
  if (!g.activeInHierarchy()) return;
  auto* rt = g.GetComponent<RectTransform>();
  if (auto* mask = g.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled() && rt) {
    const Rect r = rt->ScreenRect();
    SDL_Rect m{static_cast<int>(r.x), static_cast<int>(static_cast<float>(screenH) - r.yMax()), static_cast<int>(r.width),
               static_cast<int>(r.height)};
    if (clipped) {
      const SDL_Rect prev{cx, cy, cw, ch};
      SDL_IntersectRect(&prev, &m, &m);
    }
    clipped = true;
    cx = m.x;
    cy = m.y;
    cw = m.w;
    ch = m.h;
  }
  if (clipped) {
    const SDL_Rect c{cx, cy, cw, ch};
    SDL_RenderSetClipRect(renderer_, &c);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  if (rt) {
    for (Graphic* gr : g.GetComponents<Graphic>()) {
      if (!gr->isActiveAndEnabled()) continue;
      const Color c = gr->DrawColor();
      if (c.a <= 0.002f) continue;
      const Rect r = rt->ScreenRect();
      if (auto* img = dynamic_cast<Image*>(gr)) {
        Color tint = c;
        SpriteLook::Shape shape = SpriteLook::Shape::Rect;
        if (auto it = sprites_.find(img->sprite); it != sprites_.end()) {
          shape = it->second.shape;
          tint = {c.r * it->second.r, c.g * it->second.g, c.b * it->second.b, c.a * it->second.a};
        }
        if (img->type == ImageType::Filled)
          DrawFilled(r, tint, static_cast<int>(img->fillMethod), img->fillOrigin, img->fillAmount, img->fillClockwise, screenH);
        else
          DrawShape(r, tint, shape, screenH);
      } else if (auto* text = dynamic_cast<Text*>(gr)) {
        const Vector2 scale = rt->ScreenScale();
        const int px = static_cast<int>(std::lround(text->fontSize * std::abs(scale.y)));
        const SDL_Color sc = ToSdl(c);
        const unsigned rgba = (unsigned(sc.r) << 24) | (unsigned(sc.g) << 16) | (unsigned(sc.b) << 8) | sc.a;
        const bool bold = text->fontStyle == FontStyle::Bold || text->fontStyle == FontStyle::BoldAndItalic;
        TextEntry* e = TextTexture({text->text, px, rgba, bold, text->wrap ? std::max(1, static_cast<int>(r.width)) : 0});
        if (!e || !e->texture) continue;
        const int a = static_cast<int>(text->alignment);
        const float ax = static_cast<float>(a % 3) * 0.5f, ay = static_cast<float>(a / 3) * 0.5f;
        const float top = static_cast<float>(screenH) - r.yMax();
        const SDL_FRect dst{r.x + (r.width - static_cast<float>(e->w)) * ax, top + (r.height - static_cast<float>(e->h)) * ay,
                            static_cast<float>(e->w), static_cast<float>(e->h)};
        SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
      }
    }
  }
  for (Transform* child : g.transform().children()) DrawObject(child->gameObject(), screenH, clipped, cx, cy, cw, ch);
  if (clipped) {
    const SDL_Rect c{cx, cy, cw, ch};
    SDL_RenderSetClipRect(renderer_, &c);
  }
}

void UiPainter::Draw(World& world, int, int screenH) {
  ++frame_;
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (Canvas* c : canvases) DrawObject(c->gameObject(), screenH, false, 0, 0, 0, 0);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Text textures not drawn for a while are dropped.
  if (frame_ % 120 == 0)
    std::erase_if(texts_, [&](auto& kv) {
      if (frame_ - kv.second.lastUsed < 120) return false;
      if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
      return true;
    });
}

}  // namespace engine

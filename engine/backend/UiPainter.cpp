#include "engine/backend/UiPainter.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/backend/GlCanvas.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

Vertex2D Vert(float x, float y, const Color& c) { return {x, y, 0, 0, c.r, c.g, c.b, c.a}; }

Color Clamped(const Color& c) {
  auto u = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return {u(c.r), u(c.g), u(c.b), u(c.a)};
}
}  // namespace

UiPainter::UiPainter(GlCanvas& canvas, const std::string& assetsRoot) : canvas_(canvas) {
  ttfReady_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ttfReady_) Log::Error("text drawing is off: ", TTF_GetError());
  LoadSprites(assetsRoot);
}

UiPainter::~UiPainter() {
  for (auto& [k, t] : texts_)
    if (t.texture) glDeleteTextures(1, &t.texture);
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
      look.shape = shape == "circle"      ? SpriteLook::Shape::Circle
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
    Log::Error(path, ": ", e.what(),
               " (expected {\"sprites\":{\"name\":{\"shape\":\"rect|roundrect|circle\",\"color\":[r,g,b,a]}}})");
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
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface =
      key.wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, static_cast<Uint32>(key.wrap))
                   : TTF_RenderUTF8_Blended(font, key.text.c_str(), white);
  if (!surface) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return nullptr;
  TextEntry e;
  e.w = rgba->w;
  e.h = rgba->h;
  e.lastUsed = frame_;
  // The surface's rows may be padded; copy them tight for the upload.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4);
  for (int y = 0; y < e.h; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(e.w) * 4,
                static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(e.w) * 4);
  SDL_FreeSurface(rgba);
  e.texture = GlCanvas::UploadRgba(pixels.data(), e.w, e.h);
  return &(texts_[key] = e);
}

void UiPainter::DrawText(const std::string& text, float x, float y, float pixelHeight, const Color& c, float ax,
                         float ay) {
  const int px = static_cast<int>(std::lround(pixelHeight));
  if (px < 4 || text.empty()) return;
  TextEntry* e = TextTexture({text, px, true, 0});
  if (!e || !e->texture) return;
  const Color k = Clamped(c);
  const float rgba[4] = {k.r, k.g, k.b, k.a};
  const float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
  canvas_.Quad(x - w * ax, y - h * ay, w, h, rgba, e->texture);
}

void UiPainter::FillRect(const Rect& r, const Color& c, int screenH) {
  const Color k = Clamped(c);
  const float rgba[4] = {k.r, k.g, k.b, k.a};
  canvas_.Quad(r.x, static_cast<float>(screenH) - r.yMax(), r.width, r.height, rgba);
}

void UiPainter::DrawShape(const Rect& r, const Color& color, SpriteLook::Shape shape, int screenH) {
  if (shape == SpriteLook::Shape::Rect) {
    FillRect(r, color, screenH);
    return;
  }
  const Color c = Clamped(color);
  const float top = static_cast<float>(screenH) - r.yMax();
  std::vector<Vertex2D> v;
  auto fan = [&](float cx, float cy, float rx, float ry, float a0, float a1, int steps) {
    for (int i = 0; i < steps; ++i) {
      const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
      const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
      v.push_back(Vert(cx, cy, c));
      v.push_back(Vert(cx + std::cos(t0) * rx, cy + std::sin(t0) * ry, c));
      v.push_back(Vert(cx + std::cos(t1) * rx, cy + std::sin(t1) * ry, c));
    }
  };
  if (shape == SpriteLook::Shape::Circle) {
    fan(r.x + r.width / 2, top + r.height / 2, r.width / 2, r.height / 2, 0, 6.2831853f, 48);
  } else {
    const float rad = std::min(r.width, r.height) * 0.2f;
    FillRect({r.x + rad, r.y, r.width - 2 * rad, r.height}, color, screenH);
    FillRect({r.x, r.y + rad, rad, r.height - 2 * rad}, color, screenH);
    FillRect({r.xMax() - rad, r.y + rad, rad, r.height - 2 * rad}, color, screenH);
    const float pi = 3.14159265f;
    fan(r.x + rad, top + rad, rad, rad, pi, 1.5f * pi, 8);
    fan(r.xMax() - rad, top + rad, rad, rad, 1.5f * pi, 2 * pi, 8);
    fan(r.xMax() - rad, top + r.height - rad, rad, rad, 0, 0.5f * pi, 8);
    fan(r.x + rad, top + r.height - rad, rad, rad, 0.5f * pi, pi, 8);
  }
  if (!v.empty()) canvas_.Triangles(v.data(), v.size());
}

void UiPainter::ApplyClip(const Clip& clip) {
  if (clip.on)
    canvas_.SetClip(clip.x, clip.y, clip.w, clip.h);
  else
    canvas_.ClearClip();
}

void UiPainter::DrawFilled(const Rect& r, const Color& color, int method, int origin, float amount, bool clockwise,
                           int screenH, const Clip& clip) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (method == static_cast<int>(FillMethod::Horizontal)) {
    const float w = r.width * amount;
    FillRect({origin == 1 ? r.xMax() - w : r.x, r.y, w, r.height}, color, screenH);
    return;
  }
  if (method == static_cast<int>(FillMethod::Vertical)) {
    const float h = r.height * amount;
    FillRect({r.x, origin == 1 ? r.yMax() - h : r.y, r.width, h}, color, screenH);
    return;
  }
  // Radial fills as a pie from the top, clockwise unless asked otherwise, cut to the image.
  const Color c = Clamped(color);
  const float cx = r.x + r.width / 2, cy = static_cast<float>(screenH) - (r.y + r.height / 2);
  const float rx = r.width / 2 * 1.42f, ry = r.height / 2 * 1.42f;
  const int steps = std::max(2, static_cast<int>(48 * amount));
  std::vector<Vertex2D> v;
  const float start = -1.5707963f, span = 6.2831853f * amount * (clockwise ? 1.0f : -1.0f);
  for (int i = 0; i < steps; ++i) {
    const float t0 = start + span * static_cast<float>(i) / static_cast<float>(steps);
    const float t1 = start + span * static_cast<float>(i + 1) / static_cast<float>(steps);
    v.push_back(Vert(cx, cy, c));
    v.push_back(Vert(cx + std::cos(t0) * rx, cy + std::sin(t0) * ry, c));
    v.push_back(Vert(cx + std::cos(t1) * rx, cy + std::sin(t1) * ry, c));
  }
  Clip cut{true, static_cast<int>(r.x), static_cast<int>(static_cast<float>(screenH) - r.yMax()),
           static_cast<int>(r.width + 1), static_cast<int>(r.height + 1)};
  if (clip.on) {
    const int x0 = std::max(cut.x, clip.x), y0 = std::max(cut.y, clip.y);
    const int x1 = std::min(cut.x + cut.w, clip.x + clip.w), y1 = std::min(cut.y + cut.h, clip.y + clip.h);
    cut = {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  ApplyClip(cut);
  canvas_.Triangles(v.data(), v.size());
  ApplyClip(clip);
}

void UiPainter::DrawObject(GameObject& g, int screenH, Clip clip) {
  if (!g.activeInHierarchy()) return;
  auto* rt = g.GetComponent<RectTransform>();
  if (auto* mask = g.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled() && rt) {
    const Rect r = rt->ScreenRect();
    Clip m{true, static_cast<int>(r.x), static_cast<int>(static_cast<float>(screenH) - r.yMax()),
           static_cast<int>(r.width), static_cast<int>(r.height)};
    if (clip.on) {
      const int x0 = std::max(m.x, clip.x), y0 = std::max(m.y, clip.y);
      const int x1 = std::min(m.x + m.w, clip.x + clip.w), y1 = std::min(m.y + m.h, clip.y + clip.h);
      m = {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clip = m;
    ApplyClip(clip);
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
          DrawFilled(r, tint, static_cast<int>(img->fillMethod), img->fillOrigin, img->fillAmount, img->fillClockwise,
                     screenH, clip);
        else
          DrawShape(r, tint, shape, screenH);
      } else if (auto* text = dynamic_cast<Text*>(gr)) {
        const Vector2 scale = rt->ScreenScale();
        const int px = static_cast<int>(std::lround(text->fontSize * std::abs(scale.y)));
        const bool bold = text->fontStyle == FontStyle::Bold || text->fontStyle == FontStyle::BoldAndItalic;
        TextEntry* e = TextTexture({text->text, px, bold, text->wrap ? std::max(1, static_cast<int>(r.width)) : 0});
        if (!e || !e->texture) continue;
        const int a = static_cast<int>(text->alignment);
        const float ax = static_cast<float>(a % 3) * 0.5f, ay = static_cast<float>(a / 3) * 0.5f;
        const float top = static_cast<float>(screenH) - r.yMax();
        const Color k = Clamped(c);
        const float rgba[4] = {k.r, k.g, k.b, k.a};
        canvas_.Quad(r.x + (r.width - static_cast<float>(e->w)) * ax, top + (r.height - static_cast<float>(e->h)) * ay,
                     static_cast<float>(e->w), static_cast<float>(e->h), rgba, e->texture);
      }
    }
  }
  for (Transform* child : g.transform().children()) DrawObject(child->gameObject(), screenH, clip);
  ApplyClip(clip);
}

void UiPainter::Draw(World& world, int, int screenH) {
  ++frame_;
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.LiveComponents<Canvas>())
    if (c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : canvases) DrawObject(c->gameObject(), screenH, Clip{});
  canvas_.ClearClip();
  canvas_.Flush();
  // Text textures not drawn for a while are dropped.
  if (frame_ % 120 == 0)
    std::erase_if(texts_, [&](auto& kv) {
      if (frame_ - kv.second.lastUsed < 120) return false;
      if (kv.second.texture) glDeleteTextures(1, &kv.second.texture);
      return true;
    });
}

}  // namespace engine

/*
 * Makes RGBA surfaces from sprite files and text runs on demand and keeps them in one map keyed by
 * content, size and style, so a repeated request gets the stored entry back. Hits and new entries
 * are both stamped with the current frame number, and EndFrame advances that number and sweeps out
 * entries left unstamped too long. Fonts are opened once per size and weight and shared by drawing
 * and measuring. Measures are taken at one fixed size and divided by it, so a caller multiplies
 * them by its own text height.
 */
#include "engine/backend/UiPictures.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {
namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMeasureSize = 64;
}  // namespace

// SDL_ttf is started only if it is not running yet. When that fails, Font returns null, so Text
// gives nothing and the measures fall back to estimates.
UiPictures::UiPictures(std::function<void(std::uintptr_t)> freeTexture) : freeTexture_(std::move(freeTexture)) {
  ttf_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ttf_) Log::Error("text drawing is off: ", TTF_GetError());
}

UiPictures::~UiPictures() {
  for (auto& [k, e] : entries_) {
    if (e.texture && freeTexture_) freeTexture_(e.texture);
    SDL_FreeSurface(e.surface);
  }
  // A font that failed to open is stored as null, hence the check.
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

// The step is an eighth of the power of two at or below the size, and at least 4: 100 has step 8
// and becomes 104, 300 has step 32 and becomes 320, and 5 becomes 8. The result lies between 4 and
// 2048.
int UiPictures::Step(float pixels) {
  const float p = std::clamp(pixels, 1.0f, 2048.0f);
  const float step = std::max(4.0f, std::exp2(std::floor(std::log2(p)) - 3));
  return static_cast<int>(std::min(2048.0f, std::ceil(p / step) * step));
}

TTF_Font* UiPictures::Font(int size, bool bold) {
  if (!ttf_) return nullptr;
  size = std::clamp(size, 4, 400);
  const auto key = std::make_pair(size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(bold ? kFontBold : kFont, size);
  if (!f) Log::Error("font ", bold ? kFontBold : kFont, " could not be opened: ", TTF_GetError());
  // A null result is stored too, so a font that will not open is tried and reported once per size
  // and weight.
  return fonts_[key] = f;
}

// Call this only after a lookup has missed, because the surface of an existing entry would be
// replaced without being freed. The map's nodes do not move, so the returned reference outlives
// later insertions, until EndFrame drops the entry.
UiPictures::Entry& UiPictures::Keep(const Key& key, SDL_Surface* rgba) {
  Entry& e = entries_[key];
  e.surface = rgba;
  e.lastUsed = frame_;
  return e;
}

UiPictures::Entry* UiPictures::Sprite(const SpriteInfo& sprite, Vector2 pixelSize, bool silhouette) {
  const std::string file = sprite.file.string();
  if (file.empty() || failed_.contains(file)) return nullptr;
  const bool svg = sprite.file.extension() == ".svg";
  // Wide or tall pictures are sized by their longer side, keeping their aspect.
  const float aspect = sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1;
  // The width must cover both sides of the request: a 2:1 sprite asked for at 90 by 60 takes
  // max(90, 120) = 120, and its height is then 60. Other formats use 0 by 0, so all draw sizes
  // share one entry.
  const int w = svg ? Step(std::max(pixelSize.x, pixelSize.y * aspect)) : 0;
  const int h = svg ? std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / aspect))) : 0;
  const Key key{file, w, h, silhouette ? 1 : 0};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  SDL_Surface* loaded = nullptr;
  if (svg) {
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
      loaded = IMG_LoadSizedSVG_RW(rw, w, h);
      // The SVG loader leaves the stream open, so it is closed here.
      SDL_RWclose(rw);
    }
  } else {
    loaded = IMG_Load(file.c_str());
  }
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the silhouette loop
  // below relies on.
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(loaded);
  if (!rgba) {
    failed_[file] = true;
    Log::Error("picture ", file, " could not be read: ", IMG_GetError());
    return nullptr;
  }
  if (silhouette) {
    // Only the shape: white with the picture's alpha, so the vertex colour is the colour.
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are stepped by pitch, as a surface may pad them beyond four bytes a pixel.
      auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    SDL_UnlockSurface(rgba);
  }
  return &Keep(key, rgba);
}

UiPictures::Entry* UiPictures::Text(const std::string& text, int pixelHeight, bool bold, bool italic) {
  if (text.empty()) return nullptr;
  // A height of -1 keeps text apart from sprites, whose height is 0 or more. Bold adds 1 and
  // italic 2 to the style, so bold italic is 3.
  const Key key{text, pixelHeight, -1, (bold ? 1 : 0) | (italic ? 2 : 0)};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(pixelHeight, bold);
  if (!font) return nullptr;
  // One font serves both: the slant is a style of the open font, set for this run only.
  if (italic) TTF_SetFontStyle(font, TTF_GetFontStyle(font) | TTF_STYLE_ITALIC);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  // The open font is shared through fonts_, so a slant left on would carry over to later upright
  // text.
  if (italic) TTF_SetFontStyle(font, TTF_GetFontStyle(font) & ~TTF_STYLE_ITALIC);
  SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(surface);
  return rgba ? &Keep(key, rgba) : nullptr;
}

float UiPictures::MeasureAtOne(std::string_view text, bool bold) {
  auto& cache = widths_[bold ? 1 : 0];
  const std::string key(text);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  TTF_Font* font = Font(kMeasureSize, bold);
  int w = 0, h = 0;
  // Without a usable measure each byte counts as half the font size: four bytes give 4 * 64 / 2 =
  // 128, which is 2 at size 1.
  if (!font || TTF_SizeUTF8(font, key.c_str(), &w, &h) != 0) w = static_cast<int>(text.size()) * kMeasureSize / 2;
  // Bounds the memory that changing texts, such as counters, can take; the widths are simply
  // measured again.
  if (cache.size() > 20000) cache.clear();
  return cache[key] = static_cast<float>(w) / kMeasureSize;
}

float UiPictures::LineHeightAtOne() {
  TTF_Font* font = Font(kMeasureSize, false);
  return font ? static_cast<float>(TTF_FontHeight(font)) / kMeasureSize : 1.2f;
}

float UiPictures::DescentAtOne() {
  TTF_Font* font = Font(kMeasureSize, false);
  // SDL_ttf gives the descent as a negative number, so it is negated into a distance below the
  // baseline.
  return font ? static_cast<float>(-TTF_FontDescent(font)) / kMeasureSize : 0.25f;
}

void UiPictures::EndFrame() {
  ++frame_;
  // The sweep runs on every 120th call and drops entries unused for 240 frames or more, so a
  // picture goes 240 to 359 frames after its last use. Pointers from Sprite and Text should not be
  // held across this call.
  if (frame_ % 120 != 0) return;
  std::erase_if(entries_, [&](auto& kv) {
    if (frame_ - kv.second.lastUsed < 240) return false;
    if (kv.second.texture && freeTexture_) freeTexture_(kv.second.texture);
    SDL_FreeSurface(kv.second.surface);
    return true;
  });
}

}  // namespace engine

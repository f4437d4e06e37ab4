/*
 * Turns texts, filled rectangles and the world's UI batches into textured triangles on a shared
 * canvas. Pictures come from a cache, get a place in the atlas or a texture of their own, and
 * their coordinates are then mapped into that place. Plain shapes are drawn with a white atlas
 * block, so they take the same path as pictures.
 */
#include "engine/backend/UiPainter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Rect.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {
namespace {

Color Clamped(const Color& c) {
  auto u = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

// Given to the picture cache as its way to release textures, which it holds as plain integers; a
// GL context must be current when it runs.
void FreeTexture(std::uintptr_t t) {
  const auto id = static_cast<GLuint>(t);
  glDeleteTextures(1, &id);
}

}  // namespace

UiPainter::UiPainter(GlCanvas& canvas) : canvas_(canvas), pictures_(FreeTexture) {}

// Finds where a picture lies on the GPU, uploading it if needed. Repeating pictures stay out of
// the atlas, since coordinates past their edge would show their neighbours. Callers skip drawing
// when the returned texture is 0.
GlAtlas::Slot UiPainter::PlaceOf(UiPictures::Entry& e, bool repeats) {
  const SDL_Surface* s = e.surface;
  if (!s) return {};
  if (!repeats && GlAtlas::Fits(s->w, s->h)) {
    // A remembered place holds only for the atlas generation it was made in; otherwise the picture
    // is added again.
    if (e.sharedGeneration == atlas_.generation()) return {static_cast<GLuint>(e.shared), e.u0, e.v0, e.u1, e.v1};
    GlAtlas::Slot slot;
    if (atlas_.Add(s->pixels, s->w, s->h, s->pitch, slot)) {
      e.shared = slot.texture;
      e.u0 = slot.u0;
      e.v0 = slot.v0;
      e.u1 = slot.u1;
      e.v1 = slot.v1;
      e.sharedGeneration = atlas_.generation();
      return slot;
    }
  }
  if (!e.texture) {
    // Surface rows may be padded to a longer pitch, so they are copied into a buffer of exactly
    // four bytes per pixel.
    const auto row = static_cast<std::size_t>(s->w) * 4;
    std::vector<unsigned char> tight(row * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
      std::memcpy(tight.data() + static_cast<std::size_t>(y) * row,
                  static_cast<const unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, row);
    const GLuint t = GlCanvas::UploadRgba(tight.data(), s->w, s->h);
    if (t && repeats) {
      glBindTexture(GL_TEXTURE_2D, t);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    e.texture = t;
  }
  return {static_cast<GLuint>(e.texture), 0, 0, 1, 1};
}

void UiPainter::DrawText(const std::string& text, float x, float y, float pixelHeight, const Color& c, float ax,
                         float ay) {
  // The rounded height decides: 3.4 becomes 3 and draws nothing, 3.5 becomes 4 and is drawn.
  const int px = static_cast<int>(std::lround(pixelHeight));
  if (px < 4 || text.empty()) return;
  UiPictures::Entry* e = pictures_.Text(text, px, true, false);
  if (!e) return;
  const GlAtlas::Slot at = PlaceOf(*e, false);
  if (!at.texture) return;
  const Color k = Clamped(c);
  const float rgba[4] = {k.r, k.g, k.b, k.a};
  const auto w = static_cast<float>(e->surface->w), h = static_cast<float>(e->surface->h);
  // ax and ay say which point of the text lands on x, y: with ax 0.5, a text 40 wide at x 100
  // starts at 80.
  canvas_.Quad(x - w * ax, y - h * ay, w, h, rgba, at.texture, at.u0, at.v0, at.u1, at.v1);
}

void UiPainter::FillRect(const Rect& r, const Color& c, int screenH) {
  const Color k = Clamped(c);
  const float rgba[4] = {k.r, k.g, k.b, k.a};
  const GlAtlas::Slot white = atlas_.White(canvas_.texture());
  // Rect has y going up and the canvas has it going down, so the top edge is measured from yMax:
  // 60 on a 600 high screen gives 540.
  canvas_.Quad(r.x, static_cast<float>(screenH) - r.yMax(), r.width, r.height, rgba, white.texture, white.u0, white.v0,
               white.u1, white.v1);
}

void UiPainter::Draw(World& world, int screenW, int screenH) {
  list_.Build(world, screenW, screenH);
  canvas_.ClearClip();
  const auto h = static_cast<float>(screenH);
  for (const UiDrawBatch& b : list_.batches()) {
    // Plain shapes take the white block of the page in use, so they do not break its batch.
    GlAtlas::Slot at = atlas_.White(canvas_.texture());
    if (b.kind != UiDrawBatch::Kind::Solid) {
      UiPictures::Entry* e = nullptr;
      // The text height is cut to a whole number here, not rounded as in DrawText: 12.9 asks for
      // 12.
      if (b.kind == UiDrawBatch::Kind::Text)
        e = pictures_.Text(b.text, static_cast<int>(b.pixelSize.y), b.bold, b.italic);
      else if (const SpriteInfo* s = SpriteLibrary::Find(b.sprite))
        e = pictures_.Sprite(*s, b.pixelSize, b.silhouette);
      // A picture that cannot be read leaves its place empty rather than a white block.
      if (!e) continue;
      // Coordinates outside 0 to 1 mean the picture is tiled; the small margin keeps rounding
      // errors from counting as that.
      const bool repeats = std::any_of(b.triangles.begin(), b.triangles.end(), [](const UiVertex& u) {
        return u.uv.x < -1e-3f || u.uv.x > 1.001f || u.uv.y < -1e-3f || u.uv.y > 1.001f;
      });
      at = PlaceOf(*e, repeats);
      if (!at.texture) continue;
    }
    // Maps 0 to 1 onto the slot: u 0.5 between 0.2 and 0.6 gives 0.4. v is flipped, so 1 lands on
    // at.v0, the first row of the picture.
    const float du = at.u1 - at.u0, dv = at.v1 - at.v0;
    vertices_.clear();
    vertices_.reserve(b.triangles.size());
    for (const UiVertex& u : b.triangles) {
      const Color c = Clamped(u.color);
      vertices_.push_back(
          {u.position.x, h - u.position.y, at.u0 + u.uv.x * du, at.v0 + (1 - u.uv.y) * dv, c.r, c.g, c.b, c.a});
    }
    canvas_.Triangles(vertices_.data(), vertices_.size(), at.texture);
  }
  // Must come before the atlas is cleared, as batched triangles still refer to its pages.
  canvas_.Flush();
  pictures_.EndFrame();
  // Pages fill up as sizes and texts change; between frames they are cleared and what is still
  // drawn comes back on the next.
  if (atlas_.pages() > 2) atlas_.Clear();
}

}  // namespace engine

/*
 * Packs small RGBA pictures onto shared square textures and reports where each one landed. Add
 * fills the newest page in rows from left to right, moving on to a new row and then a new page
 * when the picture does not fit; earlier pages take no more pictures. White gives coordinates
 * inside a page's opaque block, so plain triangles can share a batch with pictures. Slots stay
 * good until Clear deletes the textures and raises the generation.
 */
#include "engine/backend/GlAtlas.hpp"

#include <algorithm>

namespace engine {
namespace {
// Clear pixels between pictures, so that filtering at a picture's edge does not reach the next.
constexpr int kGap = 2;
constexpr int kWhite = 4;
}  // namespace

GlAtlas::GlAtlas(int pageSize) : size_(std::max(64, pageSize)) {}

GlAtlas::~GlAtlas() { Clear(); }

bool GlAtlas::NewPage() {
  Page p;
  std::vector<unsigned char> clear(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_) * 4, 0);
  for (int y = 0; y < kWhite; ++y)
    for (int x = 0; x < kWhite; ++x)
      std::fill_n(clear.begin() + (static_cast<std::ptrdiff_t>(y) * size_ + x) * 4, 4, 255);
  glGenTextures(1, &p.texture);
  glBindTexture(GL_TEXTURE_2D, p.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (!p.texture) return false;
  // The first row starts beside the white block, at x = 4 + 2 = 6, and counts as at least 4 tall,
  // so the next row cannot cover the block.
  p.x = kWhite + kGap;
  p.rowHeight = kWhite;
  pages_.push_back(p);
  return true;
}

bool GlAtlas::Add(const void* pixels, int w, int h, int pitch, Slot& out) {
  if (w <= 0 || h <= 0 || !Fits(w, h, size_)) return false;
  if (pages_.empty() && !NewPage()) return false;
  Page* p = &pages_.back();
  if (p->x + w > size_) {
    p->y += p->rowHeight + kGap;
    p->x = 0;
    p->rowHeight = 0;
  }
  if (p->y + h > size_) {
    if (!NewPage()) return false;
    // NewPage grows the vector and may move its pages, so the pointer is taken again.
    p = &pages_.back();
  }
  glBindTexture(GL_TEXTURE_2D, p->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GL counts the row length in pixels, hence pitch / 4: the pitch has to be a multiple of 4.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, p->x, p->y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const auto s = static_cast<float>(size_);
  out = {p->texture, static_cast<float>(p->x) / s, static_cast<float>(p->y) / s, static_cast<float>(p->x + w) / s,
         static_cast<float>(p->y + h) / s};
  p->x += w + kGap;
  p->rowHeight = std::max(p->rowHeight, h);
  return true;
}

GlAtlas::Slot GlAtlas::White(GLuint page) const {
  if (pages_.empty()) return {};
  if (!Holds(page)) page = pages_.back().texture;
  // The middle of the block, 2 / 2048 on a default page: linear filtering there reads white texels
  // only.
  const float c = static_cast<float>(kWhite) / 2 / static_cast<float>(size_);
  return {page, c, c, c, c};
}

bool GlAtlas::Holds(GLuint texture) const {
  return texture && std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) { return p.texture == texture; });
}

void GlAtlas::Clear() {
  for (Page& p : pages_) glDeleteTextures(1, &p.texture);
  pages_.clear();
  ++generation_;
}

}  // namespace engine

#pragma once

#include <epoxy/gl.h>

#include <vector>

namespace engine {

// Small pictures packed in rows on shared textures (pages), so that a screen of texts, icons and
// plain shapes is drawn in a few batches instead of one per picture. Each page keeps a white
// block for untextured triangles. Space is not given back one picture at a time: when the pages
// pile up the holder clears them all between frames and the pictures still in use come back.
class GlAtlas {
 public:
  struct Slot {
    GLuint texture = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the picture's corners on its page, v from the top
  };

  explicit GlAtlas(int pageSize = 2048);
  ~GlAtlas();
  GlAtlas(const GlAtlas&) = delete;
  GlAtlas& operator=(const GlAtlas&) = delete;

  // Copies RGBA rows (from the top, `pitch` bytes apart) onto a page; false when the picture is
  // larger than a page's share, so it keeps a texture of its own.
  bool Add(const void* pixels, int w, int h, int pitch, Slot& out);
  // The white block of the page a triangle is batched on (the newest page when none is given).
  Slot White(GLuint page = 0) const;
  // Whether `texture` is one of the pages.
  bool Holds(GLuint texture) const;
  // Drops every page; the slots handed out before are void, which `generation` tells.
  void Clear();
  long generation() const { return generation_; }
  std::size_t pages() const { return pages_.size(); }
  static bool Fits(int w, int h, int pageSize = 2048) { return w <= pageSize / 4 && h <= pageSize / 4; }

 private:
  struct Page {
    GLuint texture = 0;
    int x = 0, y = 0, rowHeight = 0;  // the free place in the current row
  };
  bool NewPage();

  std::vector<Page> pages_;
  int size_;
  long generation_ = 0;
};

}  // namespace engine

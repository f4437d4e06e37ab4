#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/core/Math.hpp"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct SpriteInfo;

// The pictures the UI draws, as RGBA surfaces at the sizes they are drawn: the sprites' files and
// runs of text (white, coloured by the vertices). An SVG is rendered at the size asked for,
// rounded up to a step (about eight sizes an octave) so that a growing button does not make a
// picture every frame; a PNG loads once at its own size. A painter keeps where it put a picture
// in the entry: a texture of its own (`texture`, freed by `freeTexture` when the picture is
// dropped) or a place on a shared one, which it checks against its own generation count.
class UiPictures {
 public:
  struct Entry {
    SDL_Surface* surface = nullptr;
    std::uintptr_t texture = 0;
    std::uintptr_t shared = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    long sharedGeneration = -1;
    long lastUsed = 0;
  };

  explicit UiPictures(std::function<void(std::uintptr_t)> freeTexture = {});
  ~UiPictures();
  UiPictures(const UiPictures&) = delete;
  UiPictures& operator=(const UiPictures&) = delete;

  // Null when the picture cannot be read (reported once per file).
  Entry* Sprite(const SpriteInfo& sprite, Vector2 pixelSize, bool silhouette);
  // Null for empty text or when no font opens.
  Entry* Text(const std::string& text, int pixelHeight, bool bold, bool italic = false);
  // Drops the pictures not drawn for a while; call once a frame.
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

  // The font's measures at size 1, so that the UI lays text out as it is drawn.
  float MeasureAtOne(std::string_view text, bool bold);
  float LineHeightAtOne();
  float DescentAtOne();

  static int Step(float pixels);

 private:
  // File or text, width or size, height (-1 for text), and silhouette or the font's style.
  using Key = std::tuple<std::string, int, int, int>;
  TTF_Font* Font(int size, bool bold);
  Entry& Keep(const Key& key, SDL_Surface* rgba);

  std::map<Key, Entry> entries_;
  std::map<std::string, bool> failed_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, float> widths_[2];  // measured texts, plain and bold
  std::function<void(std::uintptr_t)> freeTexture_;
  long frame_ = 0;
  bool ttf_ = false;
};

}  // namespace engine

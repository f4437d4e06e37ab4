#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class World;
class GameObject;
class GlCanvas;
struct Color;
struct Rect;

// How a sprite that no image file provides is drawn.
struct SpriteLook {
  enum class Shape { Rect, RoundRect, Circle } shape = Shape::Rect;
  float r = 1, g = 1, b = 1, a = 1;
};

// Draws the canvases on the GL canvas: images as coloured shapes, text through SDL_ttf.
class UiPainter {
 public:
  UiPainter(GlCanvas& canvas, const std::string& assetsRoot);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  void Draw(World& world, int screenW, int screenH);
  void FillRect(const Rect& screenRect, const Color& c, int screenH);
  // Text on a window point (pixels from the top-left), of the given pixel height; (ax, ay) is the
  // point's place in the text's box, from (0, 0) top-left to (1, 1) bottom-right.
  void DrawText(const std::string& text, float x, float y, float pixelHeight, const Color& c, float ax = 0.5f,
                float ay = 0.5f);

 private:
  struct TextKey {
    std::string text;
    int size;
    bool bold;
    int wrap;
    auto operator<=>(const TextKey&) const = default;
  };
  // Text is rendered white once and tinted when drawn.
  struct TextEntry {
    GLuint texture = 0;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  struct Clip {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
  };
  void DrawObject(GameObject& g, int screenH, Clip clip);
  void ApplyClip(const Clip& clip);
  void DrawShape(const Rect& r, const Color& c, SpriteLook::Shape shape, int screenH);
  void DrawFilled(const Rect& r, const Color& c, int method, int origin, float amount, bool clockwise, int screenH,
                  const Clip& clip);
  TTF_Font* Font(int size, bool bold);
  TextEntry* TextTexture(const TextKey& key);
  void LoadSprites(const std::string& assetsRoot);

  GlCanvas& canvas_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<TextKey, TextEntry> texts_;
  std::map<std::string, SpriteLook> sprites_;
  long frame_ = 0;
  bool ttfReady_ = false;
};

}  // namespace engine

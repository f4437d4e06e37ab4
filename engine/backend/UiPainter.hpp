#pragma once

#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class World;
class GameObject;
struct Color;
struct Rect;

// How a sprite that no image file provides is drawn.
struct SpriteLook {
  enum class Shape { Rect, RoundRect, Circle } shape = Shape::Rect;
  float r = 1, g = 1, b = 1, a = 1;
};

// Draws the canvases with SDL's 2D renderer: images as coloured shapes, text through SDL_ttf.
class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, const std::string& assetsRoot);
  ~UiPainter();
  void Draw(World& world, int screenW, int screenH);
  void FillRect(const Rect& screenRect, const Color& c, int screenH);
  // Text centred on a window point (pixels from the top-left), of the given pixel height.
  void DrawText(const std::string& text, float x, float y, float pixelHeight, const Color& c);

 private:
  struct TextKey {
    std::string text;
    int size;
    unsigned rgba;
    bool bold;
    int wrap;
    auto operator<=>(const TextKey&) const = default;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  void DrawObject(GameObject& g, int screenH, bool clipped, int clipX, int clipY, int clipW, int clipH);
  void DrawShape(const Rect& r, const Color& c, SpriteLook::Shape shape, int screenH);
  void DrawFilled(const Rect& r, const Color& c, int method, int origin, float amount, bool clockwise, int screenH);
  TTF_Font* Font(int size, bool bold);
  TextEntry* TextTexture(const TextKey& key);
  void LoadSprites(const std::string& assetsRoot);

  SDL_Renderer* renderer_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<TextKey, TextEntry> texts_;
  std::map<std::string, SpriteLook> sprites_;
  long frame_ = 0;
  bool ttfReady_ = false;
};

}  // namespace engine

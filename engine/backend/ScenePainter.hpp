#pragma once

#include <vector>

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

class World;
class UiPainter;

// Draws the 3D scene through the main camera with SDL's geometry calls: meshes as flat-shaded
// triangles sorted back to front, particles as small quads, lines and trails as ribbons and
// world text through the UI painter's fonts.
class ScenePainter {
 public:
  explicit ScenePainter(SDL_Renderer* renderer) : renderer_(renderer) {}
  // Returns the number of triangles drawn.
  int Draw(World& world, UiPainter& text, int screenW, int screenH);

 private:
  struct Tri {
    float depth;
    int first;  // index of its first vertex in vertices_
  };
  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_Vertex> sorted_;
  std::vector<Tri> tris_;
};

}  // namespace engine

#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/backend/GlProgram.hpp"

namespace engine {

// A corner of a flat triangle in window pixels from the top-left, with its texture coordinate
// and colour (the texture is multiplied by the colour; untextured triangles take a white one).
struct Vertex2D {
  float x, y, u, v;
  float r, g, b, a;
};

// The flat drawing surface over the world: batched, alpha-blended triangles with a texture each,
// a scissor rectangle and stencil masks that nest. The UI painter and the world texts draw on it.
class GlCanvas {
 public:
  GlCanvas();
  ~GlCanvas();
  GlCanvas(const GlCanvas&) = delete;
  GlCanvas& operator=(const GlCanvas&) = delete;

  // Starts a pass over the whole drawable (w × h pixels): blending on, depth off, no clip, no mask.
  void Begin(int w, int h);
  // Draws what is batched.
  void Flush();

  void Triangles(const Vertex2D* v, std::size_t count, GLuint texture = 0);
  // An axis-aligned quad, top-left at (x, y), with the texture's whole area unless given.
  void Quad(float x, float y, float w, float h, const float rgba[4], GLuint texture = 0, float u0 = 0, float v0 = 0,
            float u1 = 1, float v1 = 1);

  // A scissor rectangle in pixels from the top-left; a negative width turns it off.
  void SetClip(int x, int y, int w, int h);
  void ClearClip() { SetClip(0, 0, -1, 0); }

  // Masks: what is drawn between BeginMask and EndMask only marks the stencil; until the matching
  // PopMask everything drawn stays inside all open masks. PopMask takes the mask's shape away
  // again, so masks nest.
  void BeginMask();
  void EndMask();
  void PopMask();
  int maskDepth() const { return maskDepth_; }

  // An RGBA texture (rows from the top) with linear filtering; 0 on failure.
  static GLuint UploadRgba(const void* pixels, int w, int h);

  // The texture of the batch being gathered (0 before the first).
  GLuint texture() const { return texture_; }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  void SetTexture(GLuint texture);
  void ApplyStencil();

  GlProgram program_;
  GLint viewSizeLoc_ = -1, cutoffLoc_ = -1;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  GLuint texture_ = 0;
  std::vector<Vertex2D> batch_;
  // Each open mask's triangles by texture, to take it away again on PopMask.
  struct MaskPart {
    GLuint texture;
    std::vector<Vertex2D> vertices;
  };
  std::vector<std::vector<MaskPart>> masks_;
  bool recordingMask_ = false;
  bool popping_ = false;
  int maskDepth_ = 0;
  int w_ = 1, h_ = 1;
  // The scissor in force (width < 0: none), so that an unchanged clip does not break the batch.
  int clip_[4] = {0, 0, -1, 0};
};

}  // namespace engine

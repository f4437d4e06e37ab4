/*
 * Gathers flat triangles into one batch and sends it to GL when something the batch depends on
 * changes. Triangles and Quad add corners; a new texture, a new clip or a mask call flushes first,
 * so what is already gathered is drawn under the state it was added with. Begin has to open each
 * pass, as it resets the GL state together with the members that mirror it. Masks count nesting
 * depth in the stencil buffer, and their triangles are kept so that PopMask can draw them again to
 * undo the marks.
 */
#include "engine/backend/GlCanvas.hpp"

#include <cstddef>

namespace engine {
namespace {

// The vertex stage turns pixels from the top-left into clip space: on a 540 × 960 view (0, 0)
// becomes (-1, 1) and (540, 960) becomes (1, -1).
constexpr const char* kSource = R"(#version 330 core
#ifdef VERTEX
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_ViewSize;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = vec4(a_Position.x / u_ViewSize.x * 2.0 - 1.0, 1.0 - a_Position.y / u_ViewSize.y * 2.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D u_Texture;
uniform float u_Cutoff;
out vec4 o_Color;
void main() {
  o_Color = texture(u_Texture, v_UV) * v_Color;
  // A mask's clear pixels leave the stencil alone.
  if (o_Color.a < u_Cutoff) discard;
}
#endif
)";

}  // namespace

GlCanvas::GlCanvas() {
  // If the build fails, the locations stay -1 and Flush drops its batches, so nothing is drawn.
  program_.Build(kSource, "canvas");
  viewSizeLoc_ = program_.Location("u_ViewSize");
  cutoffLoc_ = program_.Location("u_Cutoff");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, r)));
  glBindVertexArray(0);
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = UploadRgba(white, 1, 1);
}

GlCanvas::~GlCanvas() {
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The rows have to be tightly packed, w × 4 bytes each. The new texture stays bound on the active
// unit and belongs to the caller.
GLuint GlCanvas::UploadRgba(const void* pixels, int w, int h) {
  if (w <= 0 || h <= 0) return 0;
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

void GlCanvas::Begin(int w, int h) {
  w_ = w > 0 ? w : 1;
  h_ = h > 0 ? h : 1;
  batch_.clear();
  masks_.clear();
  recordingMask_ = false;
  maskDepth_ = 0;
  texture_ = white_;
  glViewport(0, 0, w_, h_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // glClear obeys the scissor, so it goes off before the stencil is cleared; otherwise old marks
  // outside the clip would survive.
  glDisable(GL_SCISSOR_TEST);
  clip_[2] = -1;
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that drawing over an opaque frame keeps it opaque: source alpha
  // 0.5 over 1 gives 0.5 + 1 × 0.5 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
}

void GlCanvas::Flush() {
  if (batch_.empty() || !program_.ok()) {
    batch_.clear();
    return;
  }
  glUseProgram(program_.id());
  glUniform2f(viewSizeLoc_, static_cast<float>(w_), static_cast<float>(h_));
  // Recording and popping use the same cutoff, so both touch the same pixels. In normal drawing -1
  // lets every alpha through.
  glUniform1f(cutoffLoc_, recordingMask_ || popping_ ? 0.01f : -1.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex2D)), batch_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  glBindVertexArray(0);
  batch_.clear();
}

void GlCanvas::SetTexture(GLuint texture) {
  if (!texture) texture = white_;
  if (texture == texture_) return;
  Flush();
  texture_ = texture;
}

void GlCanvas::Triangles(const Vertex2D* v, std::size_t count, GLuint texture) {
  SetTexture(texture);
  batch_.insert(batch_.end(), v, v + count);
  if (recordingMask_) {
    std::vector<MaskPart>& parts = masks_.back();
    // Neighbouring calls with one texture share a part, which PopMask then draws in one go.
    if (parts.empty() || parts.back().texture != texture_) parts.push_back({texture_, {}});
    parts.back().vertices.insert(parts.back().vertices.end(), v, v + count);
  }
}

void GlCanvas::Quad(float x, float y, float w, float h, const float c[4], GLuint texture, float u0, float v0, float u1,
                    float v1) {
  const Vertex2D q[6] = {
      {x, y, u0, v0, c[0], c[1], c[2], c[3]},         {x + w, y, u1, v0, c[0], c[1], c[2], c[3]},
      {x + w, y + h, u1, v1, c[0], c[1], c[2], c[3]}, {x, y, u0, v0, c[0], c[1], c[2], c[3]},
      {x + w, y + h, u1, v1, c[0], c[1], c[2], c[3]}, {x, y + h, u0, v1, c[0], c[1], c[2], c[3]},
  };
  Triangles(q, 6, texture);
}

void GlCanvas::SetClip(int x, int y, int w, int h) {
  if (w < 0 && clip_[2] < 0) return;
  if (x == clip_[0] && y == clip_[1] && w == clip_[2] && h == clip_[3]) return;
  Flush();
  clip_[0] = x;
  clip_[1] = y;
  clip_[2] = w;
  clip_[3] = h;
  if (w < 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // GL measures the scissor from the bottom: on a 960 high view, y = 100 with h = 50 starts at 960
  // - 150 = 810.
  glScissor(x, h_ - (y + h), w > 0 ? w : 0, h > 0 ? h : 0);
}

void GlCanvas::ApplyStencil() {
  if (maskDepth_ == 0 && !recordingMask_) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  // A pixel inside all open masks holds exactly the mask depth, so the test passes there and
  // nowhere else.
  glStencilFunc(GL_EQUAL, maskDepth_, 0xFF);
}

void GlCanvas::BeginMask() {
  Flush();
  masks_.emplace_back();
  recordingMask_ = true;
  ApplyStencil();
  // Inside every open mask the stencil rises by one where the new shape is drawn.
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void GlCanvas::EndMask() {
  if (!recordingMask_) return;
  // Flushed while recordingMask_ is still set, since the cutoff, the stencil step and the hidden
  // colours must apply to the last of the shape.
  Flush();
  recordingMask_ = false;
  ++maskDepth_;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  ApplyStencil();
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlCanvas::PopMask() {
  if (maskDepth_ == 0 || masks_.empty()) return;
  // What is still gathered belongs inside the mask and is drawn before the marks go.
  Flush();
  std::vector<MaskPart> shape = std::move(masks_.back());
  masks_.pop_back();
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, maskDepth_, 0xFF);
  // Lowers the marks from maskDepth_ to one less. Where triangles of the shape overlap, the second
  // no longer passes the equal test, so a pixel drops by one only, just as it rose by one only.
  glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
  popping_ = true;
  for (MaskPart& part : shape) {
    SetTexture(part.texture);
    batch_ = std::move(part.vertices);
    Flush();
  }
  popping_ = false;
  --maskDepth_;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  ApplyStencil();
}

}  // namespace engine

#pragma once

#include <string_view>

#include "engine/render/Shader.hpp"

namespace game {

// The segment shader in use: the lighter variant on one low-end graphics chip.
class ShaderConfig {
 public:
  static constexpr const char* kShader = "Brightforge/Shader_SnakeSegments";
  static constexpr const char* kLightweight = "Brightforge/Shader_SnakeSegments_Lightweight";

  static engine::Shader* SnakeShader() { return snakeShader_; }
  // From the graphics device's name; the lighter shader when it contains "GE8320" (exact case).
  static void Initialize(std::string_view deviceName);
  static engine::Shader* GetSnakeShader(bool useLightweight);
  static void ChangeShaderVersion(bool version) { snakeShader_ = GetSnakeShader(version); }

 private:
  static inline engine::Shader* snakeShader_ = nullptr;
};

}  // namespace game

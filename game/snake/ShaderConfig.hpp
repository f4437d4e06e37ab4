#pragma once

#include <string_view>

#include "engine/render/Shader.hpp"

namespace engine {
class World;
}

namespace game {

// The segment shader in use: the lighter variant on one low-end graphics chip. The choice is the
// world's (a service), so a fresh world starts unchosen and nothing is reset by hand.
class ShaderConfig {
 public:
  static constexpr const char* kShader = "Brightforge/Shader_SnakeSegments";
  static constexpr const char* kLightweight = "Brightforge/Shader_SnakeSegments_Lightweight";

  explicit ShaderConfig(engine::World& /*world*/) {}

  // The current world's choice; nothing before Initialize or without a world.
  static engine::Shader* SnakeShader();
  // From the graphics device's name; the lighter shader when it contains "GE8320" (exact case).
  static void Initialize(std::string_view deviceName);
  static engine::Shader* GetSnakeShader(bool useLightweight);
  static void ChangeShaderVersion(bool version);

 private:
  static void Choose(engine::Shader* shader);

  engine::Shader* snakeShader_ = nullptr;
};

}  // namespace game

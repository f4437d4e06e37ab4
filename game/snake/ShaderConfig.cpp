#include "game/snake/ShaderConfig.hpp"

#include <string>

namespace game {

void ShaderConfig::Initialize(std::string_view deviceName) {
  snakeShader_ = GetSnakeShader(deviceName.find("GE8320") != std::string_view::npos);
}

engine::Shader* ShaderConfig::GetSnakeShader(bool useLightweight) {
  return engine::Shader::Find(useLightweight ? kLightweight : kShader);
}

}  // namespace game

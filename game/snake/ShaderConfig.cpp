#include "game/snake/ShaderConfig.hpp"

#include <string>

#include "engine/platform/AppHooks.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "game/snake/SnakeAnimations.hpp"

namespace game {

namespace {

// The segment shader is chosen once, before the first scene loads.
const bool chosenAtStartUp = engine::AppHooks::AddStartUp("snake-shader", [](engine::World&) {
  SnakeAnimations::RegisterShaders();
  ShaderConfig::Initialize(engine::SystemInfo::graphicsDeviceName());
});

}  // namespace

void ShaderConfig::Initialize(std::string_view deviceName) {
  snakeShader_ = GetSnakeShader(deviceName.find("GE8320") != std::string_view::npos);
}

engine::Shader* ShaderConfig::GetSnakeShader(bool useLightweight) {
  return engine::Shader::Find(useLightweight ? kLightweight : kShader);
}

}  // namespace game

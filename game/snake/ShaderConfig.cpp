/*
 * Picks one of two segment shaders at start-up from the graphics device's name and keeps the
 * choice in a service of the current world. Initialize and ChangeShaderVersion both go through
 * GetSnakeShader and Choose, so a later change simply replaces the stored pointer.
 */
#include "game/snake/ShaderConfig.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/platform/AppHooks.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "game/snake/SnakeAnimations.hpp"

namespace game {

namespace {

// The segment shader is chosen once, before the first scene loads.
const bool chosenAtStartUp = engine::AppHooks::AddStartUp("snake-shader", [](engine::World&) {
  // Registration comes first because Initialize finds the shader by its registered name.
  SnakeAnimations::RegisterShaders();
  ShaderConfig::Initialize(engine::SystemInfo::graphicsDeviceName());
});

}  // namespace

engine::Shader* ShaderConfig::SnakeShader() {
  const engine::World* world = engine::World::CurrentOrNull();
  const ShaderConfig* config = world ? world->FindService<ShaderConfig>() : nullptr;
  return config ? config->snakeShader_ : nullptr;
}

void ShaderConfig::Choose(engine::Shader* shader) {
  // Unlike SnakeShader, which tolerates a missing world, storing a choice needs a current one.
  engine::World::Current().Service<ShaderConfig>().snakeShader_ = shader;
}

void ShaderConfig::Initialize(std::string_view deviceName) {
  Choose(GetSnakeShader(deviceName.find("GE8320") != std::string_view::npos));
}

void ShaderConfig::ChangeShaderVersion(bool version) { Choose(GetSnakeShader(version)); }

engine::Shader* ShaderConfig::GetSnakeShader(bool useLightweight) {
  return engine::Shader::Find(useLightweight ? kLightweight : kShader);
}

}  // namespace game

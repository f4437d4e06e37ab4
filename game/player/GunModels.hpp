#pragma once

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The guns' 3D models, each made of a few solids and pointing down +z from its grip: held by the
// gunner and the menu's character, and turned on the guns screen (the templates
// "GunModel_" + gun type, which the guns table names).
class GunModels {
 public:
  static constexpr const char* kTemplatePrefix = "GunModel_";
  static constexpr const char* kObjectPrefix = "Gun_";

  // The model of a gun type under `parent`, named "Gun_" + type; a type without a model of its
  // own gets the pistol's shape.
  static engine::GameObject* Build(engine::World& world, engine::GameObject& parent, const std::string& gunType);
  // Registers the templates (done once on first use).
  static void RegisterTemplates();
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
class TemplateBuilder;
}  // namespace engine

namespace game {

class HealthBarLabel;

// The plain looks of bats and stage props: coloured meshes and the small health bar.
struct HazardLooks {
  // A plain material of one colour.
  static engine::MaterialPtr Look(const std::string& name, const engine::Color& color);
  static engine::MeshRenderer* AddModel(engine::GameObject& parent, const std::string& name, engine::MeshPtr mesh,
                                        const engine::Color& color);
  // A bar above the object at that height: the health-bar material (red over a dark back) and
  // the health as text.
  static HealthBarLabel* AddHealthBar(engine::TemplateBuilder& b, engine::GameObject& parent, float height);
};

}  // namespace game

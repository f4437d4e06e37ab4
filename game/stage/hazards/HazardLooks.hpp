#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
class TemplateBuilder;
}  // namespace engine

namespace game {

class BreakableObject;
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
  // A prop the weapons break: struck like the snake's parts (an upright trigger to the same
  // height, since shots fly at the gunner's shoulder), one look per damage stage (the last one
  // intact) and a health bar.
  static BreakableObject* Breakable(engine::TemplateBuilder& b, engine::GameObject& root, engine::MeshPtr mesh,
                                    std::vector<engine::MaterialPtr> stages, float barHeight, float colliderRadius);
};

}  // namespace game

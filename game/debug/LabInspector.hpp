#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Lab;
class MapEditor;
class SnakeTestCreator;

// The test scene's inspector: while enabled, the debug panel's "Inspector" page holds the
// buttons and fields of the scene's lab and editing tools, which the game never calls itself.
// The tools run as they do while editing (the scene is their editor), so the map editor keeps
// its snake and slides it along the path.
class LabInspector : public engine::Behaviour {
 public:
  static constexpr const char* kCategory = "Inspector";

  engine::Ref<Lab> lab;
  engine::Ref<MapEditor> mapEditor;
  engine::Ref<SnakeTestCreator> snakeTestCreator;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int container_ = -1;
};

}  // namespace game

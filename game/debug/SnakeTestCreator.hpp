#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {
class GameObject;
}

namespace game {

// An editing tool: lays out a grid of test segments, nine to a row, each of sub-segments carrying
// their own copy of the material with the segment's place in "_Segment_Info".
class SnakeTestCreator : public engine::Behaviour {
 public:
  engine::MeshPtr subsegmentMesh;
  engine::MaterialPtr subsegmentMaterial;
  int subsegmentCount = 8;
  float subsegmentSpacing = 0.25f;
  int segmentCount = 81;
  std::vector<engine::Ref<engine::GameObject>> snakeSegments;

  static constexpr int kSegmentsPerRow = 9;

  void CreateSnake();
  void ClearSnake();
};

}  // namespace game

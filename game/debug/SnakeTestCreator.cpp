/*
 * Builds a grid of test segments under this object, each a chain of sub-segments with a mesh and
 * an animation component. CreateSnake records the segment roots in snakeSegments, and ClearSnake
 * destroys the objects through that list.
 */
#include "game/debug/SnakeTestCreator.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/snake/SnakeAnimations.hpp"

namespace game {

void SnakeTestCreator::CreateSnake() {
  engine::World& w = world();
  // A negative count gives an empty list, and the loop below then does not run either.
  snakeSegments.assign(static_cast<std::size_t>(std::max(0, segmentCount)), {});
  // A row is as deep as one segment is long: the defaults give 0.25 * 8 = 2, so segment 10 lands
  // at x = 1, z = 2.
  const float rowSpacing = subsegmentSpacing * static_cast<float>(subsegmentCount);
  for (int i = 0; i < segmentCount; ++i) {
    engine::GameObject* segment = w.CreateGameObject("Segment " + std::to_string(i), &transform());
    segment->transform().SetLocalPosition(engine::Vector3(static_cast<float>(i % kSegmentsPerRow), 0,
                                                          rowSpacing * static_cast<float>(i / kSegmentsPerRow)));
    segment->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    snakeSegments[static_cast<std::size_t>(i)].Reset(segment);
    for (int j = 0; j < subsegmentCount; ++j) {
      // The parent carries the offset and the animation, while the mesh sits on a child whose own
      // transform is not set here.
      engine::GameObject* parent = w.CreateGameObject("Subsegment Parent " + std::to_string(j), &segment->transform());
      parent->transform().SetLocalPosition(engine::Vector3(0, 0, subsegmentSpacing * static_cast<float>(j)));
      parent->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
      parent->AddComponent<SnakeAnimations>();
      engine::GameObject* sub = w.CreateGameObject("Subsegment " + std::to_string(j), &parent->transform());
      sub->AddComponent<engine::MeshFilter>(subsegmentMesh);
      auto* renderer = sub->AddComponent<engine::MeshRenderer>();
      renderer->castShadows = false;
      // Without a material there is nothing to write the segment info into, so only that step is
      // skipped.
      if (!subsegmentMaterial) continue;
      renderer->SetSharedMaterial(subsegmentMaterial);
      // Sub-segments count down from the segment's front; past the eighth the first part is 0.
      const float order = j <= 7 ? static_cast<float>(7 - j) : 0.0f;
      // Written to the renderer's own copy, as the values differ between sub-segments: number 2 of
      // segment 20 gets (5, 2, 0, 0).
      renderer->material()->SetVector(SnakeAnimations::kSegmentInfo,
                                      engine::Vector4(order, static_cast<float>(i / kSegmentsPerRow), 0, 0));
    }
  }
}

void SnakeTestCreator::ClearSnake() {
  for (const auto& segment : snakeSegments)
    if (engine::GameObject* g = segment.Get()) world().DestroyImmediate(g);
  snakeSegments.clear();
}

COILFIRE_REGISTER_CLASS(SnakeTestCreator, engine::Behaviour);

}  // namespace game

#pragma once

namespace game {

class SnakeController;
class SnakePath;
class SnakeSO;

// Builds a snake from its definition on a path: head, eight sub-segments per body segment and a
// tail, 0.25 apart from the spawn distance backwards, all at height 0.2.
class SnakeBuilder {
 public:
  static constexpr float subSegSize = 0.25f;
  static constexpr float height = 0.2f;
  static constexpr int kSubSegments = 8;

  // Nothing (logged) when "SnakePrefab" is missing or wrong, or the path or a part template is.
  static SnakeController* CreateSnake(SnakeSO* snakeSO, SnakePath* snakePath, float spawnDistance);
};

}  // namespace game

/*
 * Replaces this object's children with a row of pieces set along the substage's path. BuildTunnel
 * takes the path from GetSnakePath, which searches upwards once and caches what it finds.
 * BuildTunnel sets no tags itself; TagChildren does that for the children present when it is
 * called.
 */
#include "game/stage/tunnel/TunnelBuilder.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/snake/path/PathElement.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(TunnelBuilder, engine::Behaviour);

SnakePath* TunnelBuilder::GetSnakePath() {
  if (SnakePath* cached = _snakePath.Get()) return cached;
  Substage* substage = Brightforge::Helpers::Helpers::FindComponentInParentRecursive<Substage>(&transform());
  SnakePath* path = substage ? substage->Path() : nullptr;
  // A null result is not a lasting answer: the next call finds the cache empty and searches again.
  _snakePath.Reset(path);
  return path;
}

void TunnelBuilder::BuildTunnel() {
  SnakePath* path = GetSnakePath();
  if (!path || !path->Path()) return;
  std::vector<engine::GameObject*> children;
  // The children are copied first, because destroying one changes the list being walked.
  for (engine::Transform* child : transform().children()) children.push_back(&child->gameObject());
  for (engine::GameObject* child : children) world().DestroyImmediate(child);
  // Checked after the clearing, so a size of 0 removes an existing tunnel.
  if (tunnelSize <= 0) return;
  auto& templates = world().Service<engine::TemplateRegistry>();
  float distance = startDistance;
  for (int k = 0; k < tunnelSize; ++k) {
    engine::GameObject* piece = templates.Instantiate(tunnelPropPfb, &transform());
    if (!piece) return;  // the registry reported the missing template
    PathElement follower(path->SharedPath(), piece);
    follower.SetLength(1);
    follower.SetDistanceInPath(distance);
    // With length 1 the step is 1 / 2.6, about 0.385: from 2 the pieces stand at 2, 2.385 and
    // 2.769.
    distance += follower.Length() / kPiecesPerUnit;
  }
}

void TunnelBuilder::TagChildren() {
  for (engine::Transform* child : transform().children())
    if (!child->gameObject().CompareTag("Obstacle")) child->gameObject().SetTag("Obstacle");
}

}  // namespace game

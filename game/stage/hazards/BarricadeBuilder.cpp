/*
 * Places one barricade copy on the substage's path each time the builder is enabled and its
 * conditions hold. OnEnable clears the old children, checks stage and advert, finds the path
 * through GetSnakePath and sets the copy at startDistance. The Barricade component removes its own
 * object on Start, while the builder's barricadeDistance keeps the distance that was used.
 */
#include "game/stage/hazards/BarricadeBuilder.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/snake/path/PathElement.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/hazards/BarricadeConfig.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(BarricadeConfig, engine::Asset);
COILFIRE_REGISTER_CLASS(BarricadeBuilder, engine::Behaviour);
COILFIRE_REGISTER_CLASS(Barricade, engine::Behaviour);
COILFIRE_REGISTER_CLASS(BarricadeVisual, engine::Behaviour);

SnakePath* BarricadeBuilder::GetSnakePath() {
  if (SnakePath* cached = _snakePath.Get()) return cached;
  Substage* substage = Brightforge::Helpers::Helpers::FindComponentInParentRecursive<Substage>(&transform());
  if (!substage) {
    engine::Log::Warning("Substage not found in parent hierarchy. (", gameObject().name(), ")");
    return nullptr;
  }
  SnakePath* path = substage->Path();
  if (!path) {
    engine::Log::Warning("SnakePath is null in Substage. (", gameObject().name(), ")");
    return nullptr;
  }
  // Just a found path is cached; after a failure the next call searches the parents again.
  _snakePath.Reset(path);
  return path;
}

void BarricadeBuilder::DestroyChildren() {
  // Gathered first, because destroying a child changes the list being walked.
  std::vector<engine::GameObject*> children;
  for (engine::Transform* child : transform().children()) children.push_back(&child->gameObject());
  for (engine::GameObject* child : children) world().DestroyImmediate(child);
}

void BarricadeBuilder::OnEnable() {
  DestroyChildren();
  const BarricadeConfig* config = BarricadeConfig::Instance();
  const int startAt = config ? config->StartAtStageLevel() : 3;
  // The configured stage counts from 1, hence the minus one: with 3, a current level of 1 stops
  // here and 2 goes on. hasRV is tested before the call because calling an empty std::function
  // throws.
  if (StagesProgression::CurrentStageLevel() < startAt - 1 || !hasRV || !hasRV()) return;
  SnakePath* path = GetSnakePath();
  if (!path) return;
  DestroyChildren();
  engine::GameObject* copy = world().Service<engine::TemplateRegistry>().Instantiate(BarricadePfp, &transform());
  if (!copy) return;
  // The follower is a local that serves to place the copy; nothing here moves it along the path
  // afterwards.
  PathElement follower(path->SharedPath(), copy);
  follower.SetLength(1);
  follower.SetDistanceInPath(startDistance);
  barricadeDistance = startDistance;
  // Set after the placement, so this quarter turn is the rotation that stands.
  copy->transform().SetRotation(engine::Euler(engine::Vector3(0, 90, 0)));
}

void Barricade::Start() { world().Destroy(&gameObject()); }

void BarricadeVisual::Start() { barricade_.Reset(gameObject().GetComponentInParent<Barricade>()); }

}  // namespace game

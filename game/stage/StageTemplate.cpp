/*
 * Checks stage data once it is loaded and later turns it into a scene hierarchy: a root carrying
 * the stage, with one child per substage definition. Loading logs each problem and records whether
 * the data can be played; building refuses data that failed. Within a substage the path comes
 * first, then obstacles, tunnel rows and finally the dressing. The first substage is selected only
 * after all of them exist.
 */
#include "game/stage/StageTemplate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Spline.hpp"
#include "engine/render/SplineContainer.hpp"
#include "engine/render/SplineExtrude.hpp"
#include "game/core/GameLayers.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/presets/AnimationCurvePreset.hpp"
#include "game/stage/presets/FloatCollectionPreset.hpp"
#include "game/stage/tunnel/TunnelBuilder.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(StageTemplate, engine::Asset);
COILFIRE_REGISTER_ABSTRACT(SubstageDressing, engine::Asset);

void StageTemplate::OnLoaded() {
  // Starts from true, so a repeated call judges the present data and not an earlier failure.
  playable_ = true;
  if (substages.empty()) {
    engine::Log::Error("StageTemplate '", name(), "' has no substages: add at least one with its path knots");
    playable_ = false;
  }
  // The loop goes on past a bad substage, so one load reports them all. The index logged counts
  // from 0, while the built objects are named from 1: "substage 0" here is "Substage 1" in the
  // scene.
  for (std::size_t i = 0; i < substages.size(); ++i)
    if (substages[i].knots.size() < 2) {
      engine::Log::Error("StageTemplate '", name(), "': substage ", i, " has ", substages[i].knots.size(),
                         " path knots; a path needs at least two");
      playable_ = false;
    }
  if (snakes.empty()) {
    engine::Log::Error("StageTemplate '", name(), "' has no snakes: name a SnakeSO for each substage");
    playable_ = false;
  }
}

Stage* StageTemplate::Instantiate(engine::Transform* parent) const {
  // The flag is true until OnLoaded has run, so the empty test still stops a template that was
  // never checked.
  if (!playable_ || substages.empty()) {
    engine::Log::Error("StageTemplate '", name(), "' cannot be built (see the errors when it was loaded)");
    return nullptr;
  }
  engine::World& world = engine::World::Current();
  engine::GameObject* root = world.CreateGameObject(name(), parent);
  auto* stage = root->AddComponent<Stage>();
  stage->snakes = snakes;
  // These flags are authored as integers; any nonzero value counts as true.
  for (int v : hideChests) stage->hideChests.push_back(v != 0);
  for (int v : invisiblePaths) stage->invisiblePaths.push_back(v != 0);
  stage->perksToExclude = perksToExclude;
  stage->scriptedPerks = scriptedPerks;
  stage->speedCurveMuiltipliers = speedCurveMuiltipliers;
  stage->segmentsHpMultipliers = segmentsHpMultipliers;

  const Settings* settings = Settings::Instance();
  const float airStrikeDefault = settings ? settings->AirStrikeTriggerDefault() : 0.7f;
  // Created on the first build and then shared by the obstacles of every stage.
  static const engine::MeshPtr box = engine::Mesh::Box();
  for (std::size_t i = 0; i < substages.size(); ++i) {
    const SubstageDefinition& def = substages[i];
    engine::GameObject* sub = world.CreateGameObject("Substage " + std::to_string(i + 1), &root->transform());
    sub->AddComponent<Substage>()->pathEntranceBalance = def.pathEntranceBalance;

    engine::GameObject* pathObject = world.CreateGameObject("Path", &sub->transform());
    pathObject->AddComponent<engine::SplineContainer>(engine::Spline(def.knots));
    pathObject->AddComponent<engine::SplineExtrude>()->width = def.pathWidth;
    pathObject->AddComponent<engine::MeshRenderer>();
    auto* path = pathObject->AddComponent<SnakePath>();
    path->splineType = def.splineType;
    path->spawnOffset = def.spawnOffset;
    path->entranceOffset = def.entranceOffset;
    path->rewindOffset = def.rewindOffset;
    path->spawnEnemiesOffset = def.spawnEnemiesOffset;
    path->AirStrikeEnableDistance = def.airStrikeEnableDistance;
    path->AirStrikeDisableOffset = def.airStrikeDisableOffset;
    // Must follow the assignments above and the creation of the spline: a distance left at 0 is
    // derived from the spline's length.
    path->ValidateOffsets(airStrikeDefault);

    for (std::size_t k = 0; k < def.obstacles.size(); ++k) {
      engine::GameObject* o = world.CreateGameObject("Obstacle " + std::to_string(k + 1), &sub->transform());
      // VisualSubstageTransition finds obstacles by this exact tag, both to remove the old ones
      // and to raise the new ones.
      o->SetTag("Obstacle");
      o->SetLayer(GameLayers::kObstacle);
      // Authored points lie half a unit below the obstacle's centre: a point at y 0 puts the
      // object at y 0.5.
      o->transform().SetPosition(def.obstacles[k] + engine::Vector3(0, 0.5f, 0));
      // Down to the ground, so the aim line along it stops here.
      o->AddComponent<engine::BoxCollider>(engine::Vector3(1, 1.5f, 1), engine::Vector3(0, -0.25f, 0));
      o->AddComponent<engine::MeshFilter>()->SetSharedMesh(box);
      auto* r = o->AddComponent<engine::MeshRenderer>();
      // Each obstacle gets its own material, so recolouring one leaves the others as they are.
      engine::MaterialPtr look = engine::Material::Create(nullptr, "Obstacle");
      look->SetColor("_Color", engine::Color(0.45f, 0.38f, 0.3f, 1));
      r->SetSharedMaterial(look);
    }
    for (std::size_t k = 0; k < def.tunnels.size(); ++k) {
      engine::GameObject* row = world.CreateGameObject("Tunnel " + std::to_string(k + 1), &sub->transform());
      auto* builder = row->AddComponent<TunnelBuilder>();
      builder->tunnelPropPfb = def.tunnels[k].tunnelPropPfb;
      builder->tunnelSize = def.tunnels[k].tunnelSize;
      builder->startDistance = def.tunnels[k].startDistance;
      // The builder's fields have to be set before this call, and the pieces have to exist before
      // their tags are set.
      builder->BuildTunnel();
      builder->TagChildren();
    }
    // Runs last, so a dressing can already find the substage's path, obstacles and tunnels.
    // Entries that resolve to nothing are skipped.
    for (const auto& dressing : def.dressing)
      if (const SubstageDressing* d = dressing.Get()) d->Build(*sub->GetComponent<Substage>());
  }
  stage->SetCurrentSubstageIndex(0);
  return stage;
}

}  // namespace game

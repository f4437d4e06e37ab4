/*
 * Assembles the stage of the Gameplay scene from one config asset and adds a snapshot of the run
 * to the run report. Build creates the gunner, ground, camera rig, managers and run screens in a
 * fixed order, because later objects receive references to earlier ones. Several managers are
 * configured on inactive objects and activated once their fields are filled. The snapshot goes the
 * other way: it reads the live managers through their static instances and copes with their
 * absence.
 */
#include "game/scenes/GameplayStage.hpp"

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/RunReport.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/GameLayers.hpp"
#include "game/player/GunnerSetup.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/aim/AimControls.hpp"
#include "game/player/perks/chest/UIChestRVButton.hpp"
#include "game/scenes/HazardsScene.hpp"
#include "game/screens/FuriousTint.hpp"
#include "game/screens/PauseOnBack.hpp"
#include "game/screens/health/UIHealthBar.hpp"
#include "game/screens/perks/UIPerkSelection.hpp"
#include "game/screens/run/UIGameplay.hpp"
#include "game/screens/xp/UIExperienceRing.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/CameraMovement.hpp"
#include "game/stage/EnvironmentManager.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/VisualSubstageTransition.hpp"
#include "game/stage/XPSpawner.hpp"
#include "game/stage/helpers/MinionSpawner.hpp"
#include "game/toolkit/events/GameEventSO.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(GameplaySceneConfig, engine::Asset);

namespace {

// A report can be made in any scene or before a stage exists, so each pointer is checked and a
// fallback is written. The keys up to "distanceFromPlayer" are always present.
nlohmann::json RunState() {
  nlohmann::json run;
  StageManager* stages = StageManager::Instance();
  Stage* stage = stages ? stages->stage() : nullptr;
  run["started"] = GameManager::IsStarted();
  run["paused"] = GameManager::IsPaused();
  run["gameOver"] = GameManager::IsGameOver();
  run["evolving"] = GameManager::IsEvolving();
  run["entranceDone"] = stages ? stages->SnakeEntranceDone() : false;
  // With no stage the two values read -1 and 0, which keeps that case apart from a stage at index
  // 0.
  run["substage"] = stage ? stage->CurrentSubstageIndex() : -1;
  run["substages"] = stage ? static_cast<int>(stage->Substages().size()) : 0;
  SnakeController* snake = stages ? stages->Snake() : nullptr;
  // Counts entries that are neither null nor dead: ten entries with one null and three dead give
  // 6. No snake also gives 0, so this number alone does not show that a snake was beaten.
  int alive = 0;
  if (snake)
    for (const Segment* s : snake->Segments())
      if (s && !s->IsDead()) ++alive;
  run["segments"] = alive;
  // 0 is also the fallback for a missing snake or motor, so it does not prove that the head is at
  // the start of its path.
  run["headDistance"] = snake && snake->Motor() ? snake->Motor()->Distance() : 0.0f;
  run["distanceFromPlayer"] = snake ? snake->DistanceFromPlayer() : 0.0f;
  // Without a game manager these three keys are left out and not set to zero, so readers of the
  // report must allow for their absence.
  if (GameManager* gm = GameManager::Instance()) {
    run["levelInGame"] = gm->CurrentLevelInGame();
    run["xp"] = gm->CurrentXP();
    run["segmentsKilled"] = gm->SegmentsKilledCount();
  }
  return run;
}

const bool reported = [] {
  engine::RunReport::AddField("run", [] { return RunState(); });
  return true;
}();

// Each call creates its own material, named after the object, so setting the colour here changes
// this object alone. The renderer is returned because the environment manager needs the ground's.
engine::MeshRenderer* Solid(engine::World& world, const char* name, const engine::MeshPtr& mesh,
                            const engine::Color& color, const engine::Vector3& position, const engine::Vector3& scale) {
  engine::GameObject* g = world.CreateGameObject(name);
  g->transform().SetPosition(position);
  g->transform().SetLocalScale(scale);
  g->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  auto* r = g->AddComponent<engine::MeshRenderer>();
  engine::MaterialPtr look = engine::Material::Create(nullptr, name);
  look->SetColor("_Color", color);
  r->SetSharedMaterial(look);
  return r;
}

}  // namespace

// The order of the steps matters. The gunner comes before the orb spawner and the game manager,
// which refer to it, and the ground before the environment manager, which receives its renderer.
void GameplayStage::Build(engine::World& world) {
  (void)reported;
  auto* config = engine::Resources::Load<GameplaySceneConfig>(kConfigName);
  if (!config) {
    // The failure goes to the scene manager and the method returns before it has created any
    // object, so the scene then has no gunner, camera or managers from here.
    world.scenes().ReportBuildFailure(std::string("the asset \"") + kConfigName +
                                      "\" is missing, so there is no stage");
    return;
  }

  GameLayers::Configure();
  // The pooled hit, heal, death and level-up effects.
  engine::Instantiate(engine::TemplateRef("Effects"));

  // The gunner stands at the end of every path.
  engine::GameObject* gunner = world.CreateGameObject("Gunner");
  gunner->SetTag("Player");
  gunner->transform().SetPosition(config->gunnerPosition);
  auto* health = gunner->AddComponent<PlayerHealth>();
  // The health bar stands over the gunner's head, apart from the gunner so it never turns with it.
  UIHealthBar* bar = UIHealthBar::Build(world, 1.6f);
  // The position is worked out once, 2.6 above the gunner's: a gunner at (0, 0, 0) has the bar at
  // (0, 2.6, 0). Nothing here moves the bar afterwards, so code that moves the gunner has to move
  // the bar too.
  bar->gameObject().transform().SetPosition(config->gunnerPosition + engine::Vector3(0, 2.6f, 0));
  health->healthBarObject.Reset(&bar->gameObject());
  // The callback captures a reference and not the raw pointer, and asks it for the bar at each
  // call. When the reference yields nothing, the health change is ignored.
  health->updateHealthBar = [ref = engine::Ref<UIHealthBar>(bar)](float current, float max) {
    if (UIHealthBar* b = ref.Get()) b->UpdateHealthUI(current, max);
  };
  // The bar starts hidden. PlayerHealth holds its object through healthBarObject.
  bar->gameObject().SetActive(false);
  GunnerSetup::Build(world, *gunner);
  AimControls::Build(world, *gunner);

  // The ground lies slightly below height 0 and is shifted along z by 0.35 of its size, so a size
  // of 80 places it at z 28.
  engine::MeshRenderer* ground = Solid(world, "Ground", engine::Mesh::Plane(config->groundSize, config->groundSize, 60),
                                       config->groundColor, {0, -0.3f, config->groundSize * 0.35f}, engine::Vector3(1));

  // The camera rig: one virtual camera per view, the real camera following the live one.
  engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  auto* brain = cameraObject->AddComponent<engine::CameraBrain>();
  brain->defaultBlend.time = config->cameraBlendTime;
  cameraObject->AddComponent<engine::ImpulseListener>();
  // Puts the real camera at the first view's pose before any virtual camera exists. An empty list
  // is allowed: the camera then keeps its default pose and the rig gets no views.
  if (!config->views.empty()) {
    cameraObject->transform().SetPosition(config->views.front().position);
    cameraObject->transform().LookAt(config->views.front().lookAt);
  }

  engine::GameObject* rig = world.CreateGameObject("CameraController");
  // The rig is inactive until the view list and both shake sources are set, so CameraController
  // becomes active with a complete list.
  rig->SetActive(false);
  auto* cameras = rig->AddComponent<CameraController>();
  // The rig belongs to this scene and Build makes a new one each time. A rig kept across loads
  // would end up beside the new one.
  cameras->SetDontDestroyOnLoad(false);
  for (const CameraViewConfig& v : config->views) {
    engine::GameObject* g =
        world.CreateGameObject(std::string("View ") + std::to_string(static_cast<int>(v.type)), &rig->transform());
    g->transform().SetPosition(v.position);
    g->transform().LookAt(v.lookAt);
    auto* vc = g->AddComponent<engine::VirtualCamera>();
    vc->lens.fieldOfView = v.fieldOfView;
    // All views start with the same inactive priority, so the order in the data makes none of them
    // the chosen view by priority.
    vc->priority = CameraController::UNACTIVE_CAMERA_PRIORITY;
    // Entries keep the order of the data and are not checked for repeats: two views of one type
    // give two entries.
    cameras->virtualCameras.push_back({v.type, engine::Ref<engine::VirtualCamera>(vc)});
  }
  cameras->shakeSegmentDeath.Reset(rig->AddComponent<engine::ImpulseSource>());
  cameras->shakeSnakeDeath.Reset(rig->AddComponent<engine::ImpulseSource>());
  rig->AddComponent<CameraMovement>();
  rig->SetActive(true);

  engine::GameObject* envObject = world.CreateGameObject("EnvironmentManager");
  envObject->SetActive(false);
  auto* environment = envObject->AddComponent<EnvironmentManager>();
  environment->SetDontDestroyOnLoad(false);
  environment->environments = config->environments;
  // This is the renderer of the ground made above, which lets the environment manager reach the
  // ground without searching for it.
  environment->meshGround.Reset(ground);
  envObject->SetActive(true);

  engine::GameObject* stageObject = world.CreateGameObject("StageManager");
  stageObject->SetActive(false);
  auto* stages = stageObject->AddComponent<StageManager>();
  stages->SetDontDestroyOnLoad(false);
  stages->_stagesProgression = config->campaign;
  // The campaign without bats is optional. When it is unset the normal campaign takes its place,
  // so both fields then refer to the same asset.
  stages->_noBatsStagesProgression = config->noBatsCampaign ? config->noBatsCampaign : config->campaign;
  // The transition is a child of the inactive stage object, so it too waits until its durations
  // and particle tables are filled and the parent is activated.
  engine::GameObject* transitionObject = world.CreateGameObject("VisualSubstageTransition", &stageObject->transform());
  auto* transition = transitionObject->AddComponent<VisualSubstageTransition>();
  transition->substageOutDuration = config->substageOutDuration;
  transition->substageInDuration = config->substageInDuration;
  transition->particlesPathByTheme = config->particlesPathByTheme;
  transition->particlesObstaclesByTheme = config->particlesObstaclesByTheme;
  transition->obstaclesDestroyparticle = config->obstaclesDestroyparticle;
  stages->transition.Reset(transition);
  stageObject->SetActive(true);

  engine::GameObject* orbs = world.CreateGameObject("XPSpawner");
  orbs->SetActive(false);
  auto* spawner = orbs->AddComponent<XPSpawner>();
  // The spawner gets the gunner's object directly, which is one reason why the gunner has to exist
  // by now.
  spawner->player.Reset(gunner);
  spawner->OnDropXP.Reset(config->dropChannel.Get());
  spawner->orbInitialCount = config->orbInitialCount;
  spawner->orbMoveTime = config->orbMoveTime;
  orbs->SetActive(true);

  MinionSpawner::BuildInScene(world, config->gunnerPosition);

  UIExperienceRing::Build(world);
  UIPerkSelection::Build(world);
  // The perk chests' free perk and its advert offer.
  UIChestRVButton::Build(world);
  // The run's display and its win, revive and lose panels.
  UIGameplay::Build(world);
  PauseOnBack::Build(world);

  // The game manager is activated after the camera, environment, stage and orb objects and after
  // the run's panels, so they already exist when its own code first runs.
  engine::GameObject* managerObject = world.CreateGameObject("GameManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<GameManager>();
  manager->SetDontDestroyOnLoad(false);
  manager->levelMultipliers = config->levelMultipliers;
  manager->levelUpEffectDuration = config->levelUpEffectDuration;
  manager->vfxLevelUp = config->vfxLevelUp;
  manager->vfxSegmentJoin = config->vfxSegmentJoin;
  // The field needs the built tint object and not the colour, so the overlay is created here from
  // the configured colour.
  manager->vfxSegmentFurious.Reset(FuriousTint::Build(world, config->furiousTint));
  manager->player.Reset(gunner);
  manager->PerksBenchmark = config->perksBenchmark;
  managerObject->SetActive(true);

  // Has to come after the gunner has been created: it finds the gunner by its PlayerHealth
  // component and adds the bite volume to it.
  HazardsScene::Build(world);
}

}  // namespace game

/*
 * Builds the game's scenes in code. A start-up hook calls Register, which gives the world's scene
 * manager one builder function per scene name and subscribes to its events, so that loaded scenes
 * are recorded and save records are read. Each builder fills the world with objects, adds
 * components and wires the references between them. Menu and Gameplay share their counters,
 * settings and popups through RunScreens, and Lab is the Gameplay build with tools added. The
 * fields of the run report are callbacks that read this state when a report is made, not when they
 * are added.
 */
#include "game/scenes/GameScenes.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/platform/AppHooks.hpp"
#include "engine/platform/RunReport.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/data/notifications/Notifications.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/sound/SceneMusic.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/debug/Lab.hpp"
#include "game/debug/LabInspector.hpp"
#include "game/debug/MapEditor.hpp"
#include "game/debug/SnakeTestCreator.hpp"
#include "game/scenes/Entry.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/scenes/MenuScene.hpp"
#include "game/scenes/PlayableDirector.hpp"
#include "game/scenes/RunOnboarding.hpp"
#include "game/scenes/SplashScreen.hpp"
#include "game/screens/ReviewNotice.hpp"
#include "game/screens/currency/UICurrency.hpp"
#include "game/screens/popups/PopupManager.hpp"
#include "game/screens/settings/UISettings.hpp"
#include "game/snake/ShaderConfig.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/store/adverts/AdvertScreen.hpp"
#include "game/store/adverts/MonetizationSystem.hpp"
#include "game/store/shop/PurchaseDialog.hpp"

namespace game {

namespace {

// The list is a function-local static, so it is constructed on first use, whichever caller comes
// first. It belongs to the process and not to a world, which is why Register has to clear it.
std::vector<std::string>& visited() {
  static std::vector<std::string> names;
  return names;
}

// Returns the object and not the Canvas component, because callers go on to parent children to it
// or add more components. The scene loader's canvas asks for sorting order 1000, against 0 for the
// splash and boot canvases.
engine::GameObject* MakeCanvas(engine::World& world, const char* name, int sortingOrder) {
  engine::GameObject* g = world.CreateGameObject(name);
  auto* canvas = g->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  g->AddComponent<engine::CanvasScaler>();
  return g;
}

// Returns the rectangle of a new child stretched over its parent. Callers go through gameObject()
// to put an Image or a CanvasGroup on it.
engine::RectTransform* FullScreen(engine::World& world, const char* name, engine::GameObject* parent) {
  engine::GameObject* g = world.CreateGameObject(name, &parent->transform());
  auto* r = g->AddComponent<engine::RectTransform>();
  r->Stretch();
  return r;
}

// The anchors run from x 0 to 1 at half height and the width delta is 0, so the label is as wide
// as its parent, and y is an offset from the parent's vertical middle. The height is 1.6 times the
// font size: a size of 40 gives a box 64 high.
engine::Text* Label(engine::World& world, engine::GameObject* parent, const char* name, const std::string& text,
                    float fontSize, float y) {
  engine::GameObject* g = world.CreateGameObject(name, &parent->transform());
  auto* r = g->AddComponent<engine::RectTransform>();
  r->anchorMin = {0, 0.5f};
  r->anchorMax = {1, 0.5f};
  r->anchoredPosition = {0, y};
  r->sizeDelta = {0, fontSize * 1.6f};
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = engine::Color(1, 1, 1, 1);
  return t;
}

// The image is no raycast target, so a backdrop over the whole canvas does not take pointer input
// meant for other elements.
engine::Image* Backdrop(engine::World& world, engine::GameObject* canvas, engine::Color color) {
  auto* image = FullScreen(world, "Backdrop", canvas)->gameObject().AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

// The sound manager with its three sources; it survives scene loads.
void MakeSoundManager(engine::World& world) {
  engine::GameObject* g = world.CreateGameObject("SoundManager");
  // Each source gets a child object of its own under the manager. With playOnAwake off it stays
  // silent until something plays it.
  auto source = [&](const char* name, bool loop) {
    engine::GameObject* child = world.CreateGameObject(name, &g->transform());
    auto* s = child->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->loop = loop;
    s->volume = SoundManager::kVolume;
    return s;
  };
  // Ambient sound and music loop until they are stopped; the effects source does not, so a played
  // effect ends by itself.
  auto* ambient = source("Ambient", true);
  auto* music = source("Music", true);
  auto* sfx = source("SFX", false);
  // The references are set after AddComponent has returned, so code that runs while the component
  // is being added must not count on them.
  auto* manager = g->AddComponent<SoundManager>();
  manager->ambientSource.Reset(ambient);
  manager->musicSource.Reset(music);
  manager->sfxSource.Reset(sfx);
  manager->sound.Reset(engine::Resources::Load<SoundSO>("Sound"));
}

// What the menu and the run both show: the coin and gem counters, the settings and the popups.
void RunScreens(engine::World& world) {
  // The version text is worked out at this call and handed over as a finished string. Remote
  // values activated later are not in the string passed here.
  UICurrency::Build(world);
  UISettings::Build(world, Entry::VersionString());
  PopupManager::Build(world);
}

// Initialising this constant is what adds the start-up hook, before main runs. The hook only
// stores a call to Register, which needs a world and so runs later.
const bool registered =
    engine::AppHooks::AddStartUp("game-scenes", [](engine::World& world) { GameScenes::Register(world); });

// Fields read the run's world; a report made without one leaves them null.
engine::RunReport::Field InWorld(engine::RunReport::Field field) {
  // The field is moved into the returned closure and evaluated at report time. The check comes
  // first because fields such as "sounds" call World::Current(), which needs a world; without one
  // the report holds null for that field.
  return [field = std::move(field)]() -> nlohmann::json {
    if (!engine::World::CurrentOrNull()) return nullptr;
    return field();
  };
}

// The fields are added once, during static initialisation. "version" and "remoteValues" are not
// wrapped in InWorld, so they are reported even when no world exists.
const bool reported = [] {
  engine::RunReport::AddField("scenes", InWorld([] { return nlohmann::json(GameScenes::Visited()); }));
  engine::RunReport::AddField("stageLevel",
                              InWorld([] { return nlohmann::json(StagesProgression::CurrentStageLevel()); }));
  engine::RunReport::AddField("version", [] { return nlohmann::json(Entry::VersionString()); });
  engine::RunReport::AddField("remoteValues", [] { return nlohmann::json(RemoteVars::valSetted); });
  engine::RunReport::AddField("sounds", InWorld([] {
                                // Lists each clip once, in the order of first appearance: clips a,
                                // b, a give [a, b]. Without an audio service the result is an
                                // empty array, while null is left to mean that there was no world.
                                nlohmann::json names = nlohmann::json::array();
                                if (auto* audio = engine::World::Current().FindService<engine::AudioSystem>())
                                  for (const auto& played : audio->played())
                                    if (std::find(names.begin(), names.end(), played.clip) == names.end())
                                      names.push_back(played.clip);
                                return names;
                              }));
  return true;
}();

}  // namespace

const std::vector<std::string>& GameScenes::Visited() { return visited(); }

void GameScenes::Register(engine::World& world) {
  (void)registered;
  (void)reported;
  // Both the list and the remote values are static state. Without the clearing, a second
  // registration in the same process would report the scenes of the earlier run as well.
  visited().clear();
  RemoteVars::ResetForNewRun();
  // The handler is assigned, so registering again replaces it and does not stack a second one. It
  // looks up the popup manager at each call because the popups are built with the scenes; when
  // there is no instance, the message is dropped.
  MonetizationSystem::OnNoAdsAvailable = [](const std::string& message, const std::string& title) {
    if (PopupManager* popups = PopupManager::Instance())
      PopupManager::ShowSimple(popups->noAdsAvailable, message, title);
  };
  engine::SceneManager& scenes = world.scenes();
  scenes.AddToBuildList(kSplash, &GameScenes::BuildSplash);
  scenes.AddToBuildList(kEntry, &GameScenes::BuildEntry);
  scenes.AddToBuildList(kMenu, &GameScenes::BuildMenu);
  scenes.AddToBuildList(kGameplay, &GameScenes::BuildGameplay);
#ifdef COILFIRE_DEVELOPMENT_BUILD
  // Being last, the test scene leaves the positions of the four scenes above the same in both
  // kinds of build.
  scenes.AddToBuildList(kLab, &GameScenes::BuildLab);
#endif
  // Every load appends a name, repeats included: going from Menu to Gameplay and back gives Menu,
  // Gameplay, Menu.
  scenes.sceneLoaded.Add([](engine::Scene scene) { visited().push_back(scene.name); });
  // Whichever scene the run starts in, the save records are read before its objects can change
  // and save them (the boot scene reads them again, as it always does).
  scenes.activeSceneChanged.Add([](engine::Scene, engine::Scene) { ProgressService::LoadUnloadedProgress(); });
}

void GameScenes::BuildSplash(engine::World& world) {
  engine::GameObject* canvas = MakeCanvas(world, "Splash Canvas", 0);
  Backdrop(world, canvas, engine::Color(0.05f, 0.05f, 0.08f, 1));
  engine::GameObject& logo = FullScreen(world, "Logo", canvas)->gameObject();
  // The title and subtitle are children of the logo, so this one alpha hides both at the start.
  // The backdrop is a sibling of the logo and is not affected.
  logo.AddComponent<engine::CanvasGroup>()->alpha = 0;
  Label(world, &logo, "Title", "COILFIRE", 96, 40);
  Label(world, &logo, "Subtitle", "hold the line against the armoured snake", 28, -60);
  auto* director = logo.AddComponent<PlayableDirector>();
  director->duration = 2.0;
  // The director sits on the logo, while the screen logic has an object of its own and reaches the
  // director through this reference.
  world.CreateGameObject("SplashScreen")->AddComponent<SplashScreen>()->playableDirector.Reset(director);
}

void GameScenes::BuildEntry(engine::World& world) {
  engine::GameObject* canvas = MakeCanvas(world, "Entry Canvas", 0);
  Backdrop(world, canvas, engine::Color(0.08f, 0.09f, 0.12f, 1));
  Label(world, canvas, "Loading", "Loading...", 40, 0);
  // Created with empty text and kept in a variable, because the Entry component made at the end of
  // this builder receives it as txtVersion.
  engine::Text* version = Label(world, canvas, "Version", "", 24, -400);

  // The scene loader and its curtain live on one object that survives scene loads.
  engine::GameObject* loader = MakeCanvas(world, "SceneLoader", 1000);
  loader->AddComponent<engine::CanvasGroup>();
  auto* animator = loader->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(SceneLoader::CurtainController());
  auto* curtain = FullScreen(world, "Curtain", loader)->gameObject().AddComponent<engine::Image>();
  curtain->color = engine::Color(0, 0, 0, 0);
  // These two are added last, when the canvas group, the animator with its controller and the
  // curtain image already exist. The curtain itself starts black with alpha 0, so it is
  // transparent at first.
  loader->AddComponent<CurtainView>();
  loader->AddComponent<SceneLoader>();

  MakeSoundManager(world);
  if (!world.FindObjectOfType<InactivePlayerNotifier>()) {  // it outlives a reload of this scene
    engine::GameObject* notifications = world.CreateGameObject("Notifications");
    auto* service = engine::Resources::Load<NotificationServiceSO>("NotificationServiceSO");
    notifications->AddComponent<NotificationInitializer>()->notificationService =
        engine::AssetRef<NotificationServiceSO>(service);
    // This component is also the marker that the check above searches for. It has to stay on the
    // object that is kept across loads, or a return to this scene would build the notifications
    // again.
    auto* notifier = notifications->AddComponent<InactivePlayerNotifier>();
    notifier->notificationInactivePlayer.emplace_back(engine::Resources::Load<NotificationSO>("ComeBack"));
    world.DontDestroyOnLoad(notifications);
  }

  if (!world.FindObjectOfType<AdvertScreen>()) AdvertScreen::Build(world);  // outlives a reload too
  if (!world.FindObjectOfType<ReviewNotice>()) ReviewNotice::Build(world);
  if (!world.FindObjectOfType<PurchaseDialog>()) PurchaseDialog::Build(world);

  // The boot component comes after the loader, the sound manager, the notifications and the
  // advert, review and purchase objects, so all of them exist when its Awake and Start run. The
  // version label is connected only after the component has been added.
  engine::GameObject* boot = world.CreateGameObject("Entry");
  auto* entry = boot->AddComponent<Entry>();
  entry->txtVersion.Reset(version);
}

void GameScenes::BuildMenu(engine::World& world) {
  RunScreens(world);
  MenuScene::Build(world);
  // The tutorials' layer: feature announcements first, then the tutorials the data lists.
  engine::Instantiate(engine::TemplateRef("Onboarding"));
}

// The order differs from the menu's: the stage is built first, so the shared counters and popups
// do not exist yet while GameplayStage::Build runs. That call returns no result, so the screens
// and the onboarding are built even when it gives up over a missing config asset.
void GameScenes::BuildGameplay(engine::World& world) {
  // The stage is the scene's picture, with no backdrop; its music starts with it.
  GameplayStage::Build(world);
  RunScreens(world);
  RunOnboarding::Build(world);
}

void GameScenes::BuildLab(engine::World& world) {
  BuildGameplay(world);
  auto* lab = world.CreateGameObject("Lab")->AddComponent<Lab>();
  // The template has to be set before SpawnEnemy, which is called straight away so that the scene
  // opens with an enemy requested.
  lab->enemyPrefab = engine::TemplateRef("Bat");
  lab->SpawnEnemy();
  // The editing tools wait for the debug panel's inspector page; the test grid stands aside of
  // the path, at half size.
  engine::GameObject* tools = world.CreateGameObject("Editing Tools");
  // The tools stay inactive while their components are added and wired, and are activated in the
  // last step, when the inspector has all three of its references.
  tools->SetActive(false);
  auto* editor = tools->AddComponent<MapEditor>();
  editor->snakeSO = engine::AssetRef<SnakeSO>(engine::Resources::Load<SnakeSO>("Snake_01_1"));
  engine::GameObject* grid = world.CreateGameObject("Snake Test Grid", &tools->transform());
  grid->transform().SetLocalPosition(engine::Vector3(-9, 0, 6));
  grid->transform().SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
  auto* creator = grid->AddComponent<SnakeTestCreator>();
  creator->subsegmentMesh = engine::Mesh::Box();
  creator->subsegmentMaterial = engine::Material::Create(ShaderConfig::SnakeShader(), "SnakeTestSegment");
  auto* inspector = tools->AddComponent<LabInspector>();
  // The lab component is on a separate object outside the tools, so deactivating the tools does
  // not deactivate the lab.
  inspector->lab.Reset(lab);
  inspector->mapEditor.Reset(editor);
  inspector->snakeTestCreator.Reset(creator);
  tools->SetActive(true);
}

}  // namespace game

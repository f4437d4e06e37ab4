/*
 * Assembles the whole menu scene: the four tab screens, the 3D view behind them, the navigation
 * bar and the UIMenu component that ties them together. Each builder returns the object that
 * slides or the button that opens it, and Build joins these into the rows of menu->tabs. The
 * UIMenu object stays inactive while its fields are filled, and is activated after the helper
 * widgets are made and before the onboarding. Sorting orders stack the canvases, while the home
 * and guns tabs leave space through which the 3D view is seen.
 */
#include "game/scenes/MenuScene.hpp"

#include <string>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/player/GunModels.hpp"
#include "game/player/GunnerSetup.hpp"
#include "game/scenes/HelperWidgets.hpp"
#include "game/scenes/MenuOnboarding.hpp"
#include "game/scenes/MenuTabs.hpp"
#include "game/scenes/ShopScreen.hpp"
#include "game/screens/guns/UIGunRender.hpp"
#include "game/screens/guns/UIPlayerVisualWeapons.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/screens/menu/UINavigationItem.hpp"
#include "game/screens/menu/UIShowWithTab.hpp"
#include "game/screens/settings/UISettings.hpp"
#include "game/store/shop/ShopUi.hpp"
#include "game/toolkit/ids/ObjectID.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"
#include "game/toolkit/ui/KeyEventTrigger.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int kTabSortingOrder = 20;  // under the bar, the counters, the settings and the popups
constexpr int kBarSortingOrder = 40;
// The tab buttons are 20 lower than this, 190, which leaves 10 units free above and below them in
// the bar.
constexpr float kBarHeight = 210;
const Color kMenuBlue{0.10f, 0.16f, 0.28f, 1};
const Color kBarColor{0.07f, 0.1f, 0.18f, 1};

// A tab's canvas and the rectangle on it that slides.
GameObject* TabScreen(engine::World& world, const char* name) {
  // The returned object is the inner screen and not the canvas root, so sliding it leaves the
  // canvas alone. Whoever needs the canvas has to look for it in the parents, as Build does for
  // View.
  GameObject* root = world.CreateGameObject(name);
  root->AddComponent<engine::Canvas>()->sortingOrder = kTabSortingOrder;
  root->AddComponent<engine::CanvasScaler>();
  return &ShopUi::Fill(world, *root, "Screen")->gameObject();
}

engine::Text* Title(engine::World& world, GameObject& screen, const std::string& text) {
  engine::Text* t = ShopUi::Label(world, screen, "Title", text, 72, ShopUi::kWhite, {560, 100}, {0, 770});
  t->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  return t;
}

// The home tab: the game's name, the next stage and Play, around the character in the middle.
GameObject* Home(engine::World& world, UIMenu& menu) {
  // Besides returning its screen, Home fills txtPlayLevel, btnPlay and btnNOAds in the menu. The
  // helper widgets and the onboarding read these buttons later, so Home has to run before them.
  GameObject* screen = TabScreen(world, "Home");
  Title(world, *screen, "COILFIRE");
  engine::Text* stage = ShopUi::Label(world, *screen, "Stage", "Stage 1", 56, ShopUi::kWhite, {600, 80}, {0, -400});
  stage->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  menu.txtPlayLevel.Reset(stage);
  engine::Button* play = ShopUi::Button(world, *screen, "Play", "button", "PLAY", {420, 140}, {0, -560});
  play->gameObject().AddComponent<ObjectID>()->id = "Play Button";
  menu.btnPlay.Reset(play);

  // The no-ads offer, under the counters.
  engine::RectTransform* noAds = ShopUi::Child(world, *screen, "NoAds", {0, 1}, {200, 200}, {130, -330});
  ShopUi::Sprite(noAds->gameObject(), "panel_dark", true);
  menu.btnNOAds.Reset(noAds->gameObject().AddComponent<engine::Button>());
  GameObject& badge =
      ShopUi::Child(world, noAds->gameObject(), "Icon", {0.5f, 0.5f}, {110, 110}, {0, 22})->gameObject();
  ShopUi::Sprite(badge, "no_ads", false)->raycastTarget = false;
  engine::Text* label =
      ShopUi::Label(world, noAds->gameObject(), "Label", "REMOVE ADS", 30, ShopUi::kWhite, {190, 40}, {0, -62});
  label->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  label->raycastTarget = false;
  auto* trigger = noAds->gameObject().AddComponent<KeyEventTrigger>();
  // The tints run later, when the image may be gone. The reference is therefore looked up at each
  // call, and a missing image is passed over.
  engine::Ref<engine::Image> look(noAds->gameObject().GetComponent<engine::Image>());
  // Builds one handler for each colour. Both captures are copies, so the handlers still work after
  // Home has returned and its locals are gone.
  auto tint = [look](Color c) {
    return [look, c] {
      if (engine::Image* i = look.Get()) i->color = c;
    };
  };
  // The colour multiplies the sprite: white shows it unchanged, while 0.6, 0.9, 0.6 turns it
  // greenish. The trigger's events are keyed by these names, so whoever fires them must use the
  // same text.
  trigger->events["offer"] = tint(Color(1, 1, 1, 1));
  trigger->events["purchased"] = tint(Color(0.6f, 0.9f, 0.6f, 1));
  return screen;
}

// A tab of its own with a backdrop and a title; its content comes with its screen. Above
// `openAbove` (from the bottom, canvas units) the 3D view shows through.
GameObject* PlainTab(engine::World& world, const char* name, const std::string& title, float openAbove = 0) {
  GameObject* screen = TabScreen(world, name);
  engine::RectTransform* back = ShopUi::Fill(world, *screen, "Backdrop");
  if (openAbove > 0) {
    // Folds the full-screen backdrop down to a strip. With both anchors on the bottom edge,
    // sizeDelta's y becomes the real height, and the pivot at the bottom makes it grow upwards.
    // The guns tab passes 1220, so the backdrop covers the lowest 1220 units and the rest stays
    // open.
    back->anchorMax = {1, 0};
    back->pivot = {0.5f, 0};
    back->sizeDelta = {0, openAbove};
  }
  back->gameObject().AddComponent<engine::Image>()->color = kMenuBlue;
  Title(world, *screen, title);
  return screen;
}

// A coloured mesh under a parent, with its position local to that parent. It suits fixed shapes:
// the mesh is moved into the filter and only the object is returned.
engine::GameObject* Solid(engine::World& world, GameObject& parent, const char* name, engine::MeshPtr mesh, Color color,
                          engine::Vector3 position) {
  GameObject* g = world.CreateGameObject(name, &parent.transform());
  g->transform().SetLocalPosition(position);
  g->AddComponent<engine::MeshFilter>(std::move(mesh));
  // A new material for each solid, so setting its colour does not recolour the others.
  engine::MaterialPtr look = engine::Material::Create(nullptr, name);
  look->SetColor("_Color", color);
  g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look);
  return g;
}

// The 3D view under the tabs: the camera, a backdrop, the character holding the equipped gun
// (home tab) and the turning gun (guns tab).
void View(engine::World& world, engine::Canvas& homeCanvas, engine::Canvas& gunsCanvas,
          engine::RectTransform* gunWindow) {
  GameObject* cameraObject = world.CreateGameObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 40;
  cameraObject->transform().SetPosition({0, 1, -8});
  // LookAt turns the camera from where it stands, so the position has to be set first. From 8
  // units away a 40 degree view is about 5.8 high at the character, and about 10.2 at the
  // backdrop, well inside its 30.
  cameraObject->transform().LookAt({0, 1, 0});
  GameObject* stage = world.CreateGameObject("MenuView");
  Solid(world, *stage, "Backdrop", engine::Mesh::Box({30, 30, 0.1f}), Color(0.22f, 0.34f, 0.58f, 1), {0, 1, 6});

  const GunnerConfig* gunner = world.Service<engine::Resources>().LoadAsset<GunnerConfig>(GunnerSetup::kConfigName);
  // Without a gunner config the character still gets built, in these stand-by colours.
  const Color body = gunner ? gunner->bodyColor : Color(0.2f, 0.35f, 0.8f, 1);
  const Color head = gunner ? gunner->headColor : Color(0.95f, 0.8f, 0.65f, 1);
  GameObject* character = world.CreateGameObject("Character", &stage->transform());
  character->transform().SetLocalPosition({0, 0.1f, 0});
  character->transform().SetLocalScale(engine::Vector3(1.1f));
  // Turns the character's forward axis to about (-0.77, 0, -0.64). The camera is on the negative z
  // side, so the character faces it at an angle and the gun is seen from the side.
  character->transform().SetLocalRotation(glm::angleAxis(glm::radians(230.0f), engine::Vector3(0, 1, 0)));
  Solid(world, *character, "Stand", engine::Mesh::Cylinder(0.8f, 0.1f, 32), Color(1, 0.78f, 0.24f, 1), {0, 0.05f, 0});
  // The heights are stacked: the stand fills 0 to 0.1, the body 0.1 to 1.2, and the head starts at
  // 1.24. Changing one part means moving those above it.
  Solid(world, *character, "Body", engine::Mesh::Cylinder(0.32f, 1.1f, 16), body, {0, 0.65f, 0});
  Solid(world, *character, "Head", engine::Mesh::Sphere(0.24f), head, {0, 1.48f, 0});
  GameObject* arm = Solid(world, *character, "Arm", engine::Mesh::Box({0.14f, 0.14f, 0.5f}), body, {0.25f, 1.3f, 0.2f});
  GameObject* hands = world.CreateGameObject("Hands", &arm->transform());
  hands->transform().SetLocalPosition({0, 0.04f, 0.2f});
  // A model of every gun is built under the hands up front. PairModels has to come after this
  // loop, as it can only pair models that exist, and UpdateGun after the pairing.
  for (const GunConfig& gun : GunsService::AllGuns()) GunModels::Build(world, *hands, gun.gunType);
  auto* visuals = character->AddComponent<UIPlayerVisualWeapons>();
  visuals->PairModels();
  visuals->UpdateGun("");
  // The component sits on the stage and not on the character it targets. On its own target it
  // would be switched off together with it.
  auto* showCharacter = stage->AddComponent<UIShowWithTab>();
  showCharacter->canvas.Reset(&homeCanvas);
  showCharacter->target.Reset(character);

  GameObject* turning = world.CreateGameObject("GunRender", &stage->transform());
  turning->transform().SetLocalPosition({0, 2.4f, 0});
  turning->transform().SetLocalScale(engine::Vector3(1.7f));
  auto* render = turning->AddComponent<UIGunRender>();
  render->targetRawImage.Reset(gunWindow);
  turning->SetActive(false);
  // An object of its own for the same reason: the turning gun starts inactive, and a component on
  // it could not bring it back.
  GameObject* showGun = world.CreateGameObject("GunRenderShown", &stage->transform());
  auto* showTurning = showGun->AddComponent<UIShowWithTab>();
  showTurning->canvas.Reset(&gunsCanvas);
  showTurning->target.Reset(turning);
}

// Bundles one state's look into a row for stateButtons. The background's height is the same in all
// states; only its width, the icon and the title vary.
StateButton Look(ButtonState state, const char* background, Color backgroundColor, const std::string& icon, float width,
                 float iconSize, float iconY, bool title) {
  StateButton s;
  s.state = state;
  s.background = background;
  s.colorBackground = backgroundColor;
  s.icon = icon;
  s.sizeBackground = {width, kBarHeight - 20};
  s.sizeIcon = {iconSize, iconSize, 0};
  s.positionIcon = {0, iconY, 0};
  s.titleEnable = title;
  return s;
}

UINavigationItem* TabButton(engine::World& world, GameObject& row, const char* name, const std::string& title,
                            const std::string& icon) {
  // Made without a position, since the bar's layout group places its children. The LayoutElement
  // added below is how the item can ask that group for its width.
  GameObject* g = world.CreateGameObject(name, &row.transform());
  g->AddComponent<engine::RectTransform>()->sizeDelta = {260, kBarHeight - 20};
  ShopUi::Sprite(*g, "panel_dark", true);
  auto* button = g->AddComponent<Brightforge::ButtonBehaviour>();
  auto* layout = g->AddComponent<engine::LayoutElement>();
  auto* item = g->AddComponent<UINavigationItem>();
  item->btnOpen.Reset(button);
  item->layoutElement.Reset(layout);
  GameObject& iconObject = ShopUi::Child(world, *g, "Icon", {0.5f, 0.5f}, {110, 110}, {0, 16})->gameObject();
  engine::Image* iconImage = ShopUi::Sprite(iconObject, icon, false);
  iconImage->raycastTarget = false;
  item->icon.Reset(iconImage);
  engine::Text* label = ShopUi::Label(world, *g, "Title", title, 34, ShopUi::kWhite, {240, 44}, {0, -62});
  label->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  label->raycastTarget = false;
  item->title.Reset(label);
  GameObject& dot = ShopUi::Child(world, *g, "Badge", {1, 1}, {52, 52}, {-30, -26})->gameObject();
  ShopUi::Sprite(dot, "red_dot", false)->raycastTarget = false;
  dot.SetActive(false);
  // The item keeps the hidden dot, so the badge can be shown without building anything.
  item->notification.Reset(&dot);
  const Color plain(1, 1, 1, 1);
  // One selected button of 300 and three others of 260 add up to 1080, the bar's design width, so
  // widening a state would overfill the row. Normal and Notification look alike here. The two
  // closed states share a greyed panel with a lock and no title.
  item->stateButtons = {
      Look(ButtonState::Normal, "panel_dark", plain, icon, 260, 110, 16, true),
      Look(ButtonState::Notification, "panel_dark", plain, icon, 260, 110, 16, true),
      Look(ButtonState::Selected, "button_orange", plain, icon, 300, 136, 24, true),
      Look(ButtonState::Locked, "panel_dark", Color(0.6f, 0.6f, 0.65f, 1), "lock", 260, 84, 0, false),
      Look(ButtonState::Unreachable, "panel_dark", Color(0.6f, 0.6f, 0.65f, 1), "lock", 260, 84, 0, false),
  };
  // Comes last because it applies a row of stateButtons to the icon, title and layout set above.
  item->VisualConfig(ButtonState::Normal);
  return item;
}

}  // namespace

void MenuScene::Build(engine::World& world) {
  GameObject* menuObject = world.CreateGameObject("UIMenu");
  menuObject->SetActive(false);  // created once its table is filled in
  auto* menu = menuObject->AddComponent<UIMenu>();
  // The menu points at objects of this scene, so it should go away with them and not be carried
  // over to the next one.
  menu->SetDontDestroyOnLoad(false);

  GameObject* home = Home(world, *menu);
  GameObject* upgrades = PlainTab(world, "Upgrades", "UPGRADES");
  MenuTabs::Upgrades(world, *upgrades);
  GameObject* guns = PlainTab(world, "Guns", "GUNS", 1220);
  engine::RectTransform* gunWindow = MenuTabs::Guns(world, *guns);
  // Has to follow the guns tab, whose gunWindow tells the turning gun where it is shown. The
  // canvases of the two tabs decide when the character and the gun appear.
  View(world, *home->GetComponentInParent<engine::Canvas>(), *guns->GetComponentInParent<engine::Canvas>(), gunWindow);
  ShopScreen::Build(world);
  GameObject* shopRoot = ShopScreen::Root(world);
  // The shop brings its own canvas. Giving it the tabs' order puts it under the bar and the
  // counters like the other three.
  shopRoot->GetComponent<engine::Canvas>()->sortingOrder = kTabSortingOrder;
  shopRoot->SetActive(true);
  // As with the other tabs, the row gets the inner screen that slides and not the canvas root.
  GameObject* shop = &shopRoot->transform().Find(ShopScreen::SCREEN_NAME)->gameObject();

  // The bar along the bottom, over the tabs.
  GameObject* barRoot = world.CreateGameObject("NavigationBar");
  barRoot->AddComponent<engine::Canvas>()->sortingOrder = kBarSortingOrder;
  barRoot->AddComponent<engine::CanvasScaler>();
  engine::RectTransform* strip =
      ShopUi::Child(world, *barRoot, "Bar", {0.5f, 0}, {1080, kBarHeight}, {0, kBarHeight / 2});
  // Stretches the strip over the canvas's full width, whatever that is: with anchors from 0 to 1,
  // a width delta of 0 means no margin. The offset of half its height, 105, keeps its lower edge
  // on the screen's bottom.
  strip->anchorMin = {0, 0};
  strip->anchorMax = {1, 0};
  strip->sizeDelta = {0, kBarHeight};
  strip->gameObject().AddComponent<engine::Image>()->color = kBarColor;
  auto* row = strip->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  // The group sets each button's size from its LayoutElement. With force expand off, spare width
  // is left at the sides and not shared out, so a selected button can stand out as the wider one.
  row->childControlWidth = true;
  row->childControlHeight = true;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->spacing = 0;
  // The order of creation is the order from left to right in the row.
  UINavigationItem* homeButton = TabButton(world, strip->gameObject(), "TabHome", "HOME", "tab_play");
  UINavigationItem* upgradesButton = TabButton(world, strip->gameObject(), "TabUpgrades", "UPGRADES", "tab_upgrades");
  UINavigationItem* gunsButton = TabButton(world, strip->gameObject(), "TabGuns", "GUNS", "tab_guns");
  UINavigationItem* shopButton = TabButton(world, strip->gameObject(), "TabShop", "SHOP", "tab_shop");
  auto* bar = barRoot->AddComponent<UINavigationBar>();
  bar->initialScreen = MenuTab::Home;
  // The bar gets no home button here; that one is linked through its row in menu->tabs alone.
  bar->btnShop.Reset(shopButton);
  bar->btnUpgrades.Reset(upgradesButton);
  bar->btnGuns.Reset(gunsButton);

  auto tab = [](MenuTab t, GameObject* screen, UINavigationItem* button) {
    TabInformation row;
    row.tab = t;
    row.screen.Reset(screen);
    row.button.Reset(button);
    return row;
  };
  menu->tabs = {tab(MenuTab::Home, home, homeButton), tab(MenuTab::CharacterUpgrades, upgrades, upgradesButton),
                tab(MenuTab::Guns, guns, gunsButton), tab(MenuTab::Store, shop, shopButton)};
  menu->uINavigationBar.Reset(bar);
  // Takes a settings screen that is already live in the world, so it has to be made before this
  // scene is built.
  menu->settings.Reset(world.FirstLive<UISettings>());
  // Run while the menu is still inactive, so the widgets and their tutorials exist before it
  // starts. It needs btnNOAds from Home.
  HelperWidgets::Build(world, *home, *menu);
  menuObject->SetActive(true);
  // Comes after the table and the bar are set, because it looks up the tab buttons in menu->tabs.
  MenuOnboarding::Build(world, *menu);
}

}  // namespace game

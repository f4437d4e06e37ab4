/*
 * Builds and runs the panel of a won stage, and registers the two templates for its list of coming
 * features. Build creates the feature row from its template by name, sets the panel's references
 * and leaves the panel hidden. When the panel is first shown, Start connects the buttons and pays
 * the reward through UIRunEndReward, which also handles doubling and the return to the menu.
 */
#include "game/screens/run/UIWin.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/ui/Layout.hpp"
#include "game/screens/onboarding/UIFeatureUnlockItem.hpp"
#include "game/screens/onboarding/UIFeatureUnlockPopup.hpp"
#include "game/screens/run/RunScreenBuild.hpp"
#include "game/stage/StagesProgression.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIWin, UIRunEndReward);

void UIWin::Start() {
  if (engine::Button* b = btnNextLevel.Get()) b->onClick.Add([this] { NextLevel(); });
  if (engine::Button* b = btnDoubleCoins.Get()) b->onClick.Add([this] { DoubleCoins(); });
  // Init reads RewardRow, so the saved level must have risen before this point: after a win on
  // level 5 the saved level is 6 and the reward uses row 5.
  Init();
}

// The saved level rose when the stage was won: the row of the stage just won is the one before.
int UIWin::RewardRow() const { return StagesProgression::CurrentStageLevel() - 1; }

// The button is handed over so that Leave can disable it once the claim is under way.
void UIWin::NextLevel() { Leave(btnNextLevel.Get()); }

namespace {

using B = RunScreenBuild;

// The features the menu will announce next, listed on the win panel; which ones is data
// (assets/templates/WinFeatures.json).
engine::GameObject* BuildWinFeatures(engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("WinFeatures");
  auto* r = root->AddComponent<engine::RectTransform>();
  r->sizeDelta = {640, 150};
  auto* row = root->AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->spacing = 20;
  // With neither size control nor forced expansion, the items keep their own width of 150. Three
  // of them with gaps of 20 take 3 * 150 + 2 * 20 = 490 of the 640 available.
  row->childControlWidth = row->childControlHeight = false;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  auto* list = root->AddComponent<UIFeatureUnlockWin>();
  // The root is its own container, so items placed in it are arranged by the layout group above.
  list->containerFeature.Reset(root);
  list->prefabFeatureUnlockItem = engine::TemplateRef("WinFeatureItem");
  return root;
}

engine::GameObject* BuildWinFeatureItem(engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("WinFeatureItem");
  root->AddComponent<engine::RectTransform>()->sizeDelta = {150, 150};
  auto* item = root->AddComponent<UIFeatureUnlockItem>();
  engine::GameObject* icon = b.CreateChild(*root, "Icon");
  auto* ir = icon->AddComponent<engine::RectTransform>();
  ir->sizeDelta = {96, 96};
  ir->anchoredPosition = {0, 18};
  auto* image = icon->AddComponent<engine::Image>();
  image->sprite = "lock";
  // The icon is only a picture and should not catch presses meant for what lies behind it.
  image->raycastTarget = false;
  item->iconsFeature.emplace_back(image);
  engine::GameObject* title = b.CreateChild(*root, "Title");
  auto* tr = title->AddComponent<engine::RectTransform>();
  tr->sizeDelta = {160, 40};
  tr->anchoredPosition = {0, -55};
  auto* text = title->AddComponent<engine::Text>();
  text->fontSize = 28;
  text->color = B::Ink();
  text->fontStyle = engine::FontStyle::Bold;
  item->titleFeature.Reset(text);
  return root;
}

}  // namespace

// The names are the only link between these builders and the TemplateRef uses above and in Build,
// so a rename has to be made in both places.
COILFIRE_REGISTER_TEMPLATE("WinFeatures", BuildWinFeatures);
COILFIRE_REGISTER_TEMPLATE("WinFeatureItem", BuildWinFeatureItem);

UIWin* UIWin::Build(engine::World& world, engine::GameObject& parent) {
  engine::GameObject* panel = B::Panel(world, parent, "PanelWin");
  auto* win = panel->AddComponent<UIWin>();
  B::Title(world, *panel, "STAGE CLEAR!", {0, 560});
  engine::GameObject* card = B::Card(world, *panel, {780, 760}, {0, 40});
  B::Line(world, *card, "Reward", "REWARD", 44, {0, 290}, B::Ink());
  B::Icon(world, *card, "coins_pile", {150, 150}, {-120, 150});
  win->txtCoinsReward.Reset(B::Line(world, *card, "Coins", "x0", 76, {90, 150}, B::Ink(), 320));
  // If the template yields no object, the panel is simply built without the feature row.
  if (engine::GameObject* features = engine::Instantiate(engine::TemplateRef("WinFeatures"), &card->transform()))
    if (auto* r = features->GetComponent<engine::RectTransform>()) r->anchoredPosition = {0, -40};
  win->btnDoubleCoins.Reset(B::Button(world, *card, "DoubleCoins", "button_advert", {560, 120}, {0, -220},
                                      "<sprite name=\"advert_badge\"> DOUBLE COINS"));
  win->btnNextLevel.Reset(B::Button(world, *panel, "NextLevel", "button", {460, 130}, {0, -470}, "CLAIM", 52));
  // Hidden before it is handed back, because Start pays the reward and must wait until the panel
  // is opened for a win.
  panel->SetActive(false);
  return win;
}

}  // namespace game

/*
 * Sets up the menu's guidance in three steps: ids on the tab buttons, four tutorials that share
 * one pointing hand, and the rate-us prompt. The tab buttons are found through the menu's own
 * table, so that table has to be filled first. The tutorials and the prompt are each assembled
 * under a switched-off root that is switched on last, so their components start with their
 * references in place.
 */
#include "game/scenes/MenuOnboarding.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/screens/ReviewOnboarding.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/screens/menu/UINavigationItem.hpp"
#include "game/screens/onboarding/MenuTutorials.hpp"
#include "game/store/shop/ShopUi.hpp"
#include "game/toolkit/ids/ObjectID.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"

namespace game {

namespace {

constexpr int kTutorialSortingOrder = 85;  // over the tabs, the bar and the tutorials' blocker
constexpr int kPromptSortingOrder = 90;    // over a tutorial's hand and blocker: answered first

// Gives null when the table has no row for the tab or the row's button is empty. NameTabButtons
// skips such a tab.
UINavigationItem* TabButton(const UIMenu& menu, MenuTab tab) {
  for (const TabInformation& row : menu.tabs)
    if (row.tab == tab) return row.button.Get();
  return nullptr;
}

// The data-driven tutorials' steps name the tab buttons by these ids.
void NameTabButtons(const UIMenu& menu) {
  const std::pair<MenuTab, const char*> ids[] = {{MenuTab::Home, "Home Tab"},
                                                 {MenuTab::CharacterUpgrades, "Upgrades Tab"},
                                                 {MenuTab::Guns, "Guns Tab"},
                                                 {MenuTab::Store, "Shop Tab"}};
  // A button that already carries an ObjectID keeps it, so a second run adds no duplicate.
  for (const auto& [tab, id] : ids)
    if (UINavigationItem* button = TabButton(menu, tab))
      if (!button->gameObject().GetComponent<ObjectID>()) button->gameObject().AddComponent<ObjectID>()->id = id;
}

void Tutorials(engine::World& world, UIMenu& menu) {
  engine::GameObject* root = world.CreateGameObject("MenuTutorials");
  root->SetActive(false);  // enabled once their buttons are set
  root->AddComponent<engine::Canvas>()->sortingOrder = kTutorialSortingOrder;
  root->AddComponent<engine::CanvasScaler>();
  // One hand for all four tutorials, so two of them pointing at once would compete for it.
  engine::RectTransform* hand = ShopUi::Child(world, *root, "TutorialHand", {0.5f, 0.5f}, {150, 150}, {0, 0});
  // The hand is placed by this point and not by its centre. On a 150 unit square it lies 60 from
  // the left and 141 from the bottom.
  hand->pivot = {0.4f, 0.94f};  // the fingertip
  ShopUi::Sprite(hand->gameObject(), "hand", false)->raycastTarget = false;
  hand->gameObject().SetActive(false);
  auto* upgrades = root->AddComponent<UpgradesOnboarding>();
  upgrades->pointer.Reset(&hand->gameObject());
  upgrades->button.Reset(TabButton(menu, MenuTab::CharacterUpgrades));
  auto* guns = root->AddComponent<UIGunsOnboarding>();
  guns->pointer.Reset(&hand->gameObject());
  // This tutorial receives the whole bar, where the others receive the single button they lead to.
  guns->_uINavigationBar.Reset(menu.uINavigationBar.Get());
  auto* store = root->AddComponent<StoreOnboarding>();
  store->pointer.Reset(&hand->gameObject());
  store->btnStore.Reset(TabButton(menu, MenuTab::Store));
  auto* playAgain = root->AddComponent<PlayAgainOnboarding>();
  playAgain->pointer.Reset(&hand->gameObject());
  playAgain->playAgainBtn.Reset(menu.btnPlay.Get());
  playAgain->pointerOffset = {120, -20, 0};  // on the button's right, the hand below it
  root->SetActive(true);
}

Brightforge::ButtonBehaviour* PromptButton(engine::World& world, engine::GameObject& box, const char* name,
                                           const char* sprite, const char* label, engine::Vector2 at) {
  engine::RectTransform* r = ShopUi::Child(world, box, name, {0.5f, 0.5f}, {300, 120}, at);
  ShopUi::Sprite(r->gameObject(), sprite, true);
  auto* button = r->gameObject().AddComponent<Brightforge::ButtonBehaviour>();
  engine::Text* text = ShopUi::Label(world, r->gameObject(), "Label", label, 44, ShopUi::kWhite, {270, 90}, {0, 4});
  text->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  return button;
}

// The rate-us prompt, hidden until its component finds it due.
void ReviewPrompt(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("ReviewPrompt");
  root->SetActive(false);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kPromptSortingOrder;
  root->AddComponent<engine::CanvasScaler>();
  // Two switches are at work. The root is off only during the setup below, then stays on so that
  // ReviewOnboarding can run; the disabled canvas is what keeps the prompt unseen meanwhile.
  canvas->SetEnabled(false);
  ShopUi::Fill(world, *root, "Dim")->gameObject().AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
  engine::GameObject& box = ShopUi::Child(world, *root, "Box", {0.5f, 0.5f}, {860, 720}, {0, 60})->gameObject();
  ShopUi::Sprite(box, "popup_frame", true);
  ShopUi::Label(world, box, "Title", "ENJOYING COILFIRE?", 60, ShopUi::kWhite, {760, 90}, {0, 250})
      ->gameObject()
      .AddComponent<engine::Outline>()
      ->effectColor = ShopUi::kNavy;
  // The middle star, i = 2, lands on x = 0 and the others on -250, -125, 125 and 250. At 110 wide
  // they stand 15 apart.
  for (int i = 0; i < 5; ++i)
    ShopUi::Sprite(ShopUi::Child(world, box, "Star", {0.5f, 0.5f}, {110, 110}, {(i - 2) * 125.0f, 115})->gameObject(),
                   "star", false)
        ->raycastTarget = false;
  engine::Text* message = ShopUi::Label(world, box, "Message", "A rating helps the game reach more players.", 38,
                                        ShopUi::kNavy, {720, 130}, {0, -50});
  message->fontStyle = engine::FontStyle::Normal;
  auto* review = root->AddComponent<ReviewOnboarding>();
  review->canvas.Reset(canvas);
  // At 180 to either side and 300 wide, the two buttons leave 60 units between them and end 100
  // short of the box's sides.
  review->btnNotNow.Reset(PromptButton(world, box, "NotNow", "button", "NOT NOW", {-180, -230}));
  review->btnRateUs.Reset(PromptButton(world, box, "RateUs", "button_orange", "RATE US", {180, -230}));
  root->SetActive(true);
}

}  // namespace

// Call it when menu.tabs, btnPlay and uINavigationBar are set: their values are read here once, so
// later changes to them do not reach the tutorials.
void MenuOnboarding::Build(engine::World& world, UIMenu& menu) {
  NameTabButtons(menu);
  Tutorials(world, menu);
  ReviewPrompt(world);
}

}  // namespace game

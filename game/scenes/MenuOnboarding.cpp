#include "game/scenes/MenuOnboarding.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/screens/menu/UINavigationItem.hpp"
#include "game/screens/onboarding/MenuTutorials.hpp"
#include "game/store/shop/ShopUi.hpp"
#include "game/toolkit/ids/ObjectID.hpp"

namespace game {

namespace {

constexpr int kTutorialSortingOrder = 85;  // over the tabs, the bar and the tutorials' blocker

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
  for (const auto& [tab, id] : ids)
    if (UINavigationItem* button = TabButton(menu, tab))
      if (!button->gameObject().GetComponent<ObjectID>()) button->gameObject().AddComponent<ObjectID>()->id = id;
}

void Tutorials(engine::World& world, UIMenu& menu) {
  engine::GameObject* root = world.CreateGameObject("MenuTutorials");
  root->SetActive(false);  // enabled once their buttons are set
  root->AddComponent<engine::Canvas>()->sortingOrder = kTutorialSortingOrder;
  root->AddComponent<engine::CanvasScaler>();
  engine::RectTransform* hand = ShopUi::Child(world, *root, "TutorialHand", {0.5f, 0.5f}, {150, 150}, {0, 0});
  hand->pivot = {0.4f, 0.94f};  // the fingertip
  ShopUi::Sprite(hand->gameObject(), "hand", false)->raycastTarget = false;
  hand->gameObject().SetActive(false);
  auto* upgrades = root->AddComponent<UpgradesOnboarding>();
  upgrades->pointer.Reset(&hand->gameObject());
  upgrades->button.Reset(TabButton(menu, MenuTab::CharacterUpgrades));
  auto* guns = root->AddComponent<UIGunsOnboarding>();
  guns->pointer.Reset(&hand->gameObject());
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

}  // namespace

void MenuOnboarding::Build(engine::World& world, UIMenu& menu) {
  NameTabButtons(menu);
  Tutorials(world, menu);
}

}  // namespace game

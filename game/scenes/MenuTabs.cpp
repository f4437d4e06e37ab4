#include "game/scenes/MenuTabs.hpp"

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/screens/upgrades/UIUpgradeCard.hpp"
#include "game/screens/upgrades/UIUpgradeScroll.hpp"
#include "game/screens/upgrades/UIUpgradeStep.hpp"
#include "game/store/shop/ShopUi.hpp"
#include "game/toolkit/ui/KeyEventTrigger.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TemplateBuilder;
using engine::Vector2;

const Color kGold{1, 0.78f, 0.24f, 1};
const Color kSteel{0.36f, 0.4f, 0.5f, 1};
const Color kGrey{0.62f, 0.64f, 0.7f, 1};
constexpr float kStepHeight = 330;

void SetActive(const engine::Ref<GameObject>& g, bool active) {
  if (GameObject* o = g.Get(); o && o->activeSelf() != active) o->SetActive(active);
}

// A scroll between the tab's title and the tab bar.
engine::ScrollRect* ListView(engine::World& world, GameObject& screen, Vector2 size, Vector2 position) {
  engine::RectTransform* view = ShopUi::Fill(world, screen, "Scroll");
  view->sizeDelta = size;
  view->anchoredPosition = position;
  view->gameObject().AddComponent<engine::Image>()->color = Color(1, 1, 1, 0);
  view->gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  GameObject* contentObject = world.CreateGameObject("Content", &view->transform());
  auto* content = contentObject->AddComponent<engine::RectTransform>();
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  scroll->content.Reset(content);
  scroll->viewport.Reset(view);
  return scroll;
}

// The three looks of an upgrade card: a lock while the step waits, the button while it is the
// one to buy, a tick once bought (its buttons out of reach).
void CardLooks(KeyEventTrigger& trigger, engine::Image& face, GameObject& buttons, GameObject& lock, GameObject& tick) {
  engine::Ref<engine::Image> faceRef(&face);
  engine::Ref<GameObject> buttonsRef(&buttons), lockRef(&lock), tickRef(&tick);
  auto look = [=](bool buttonsShown, bool lockShown, bool tickShown, Color color) {
    return [=] {
      SetActive(buttonsRef, buttonsShown);
      SetActive(lockRef, lockShown);
      SetActive(tickRef, tickShown);
      if (engine::Image* i = faceRef.Get()) i->color = color;
    };
  };
  trigger.events[UIUpgradeCard::LOCKED_STATE] = look(false, true, false, kGrey);
  trigger.events[UIUpgradeCard::NORMAL_STATE] = look(true, false, false, ShopUi::kCream);
  trigger.events[UIUpgradeCard::BOUGHT_STATE] = look(false, false, true, Color(0.8f, 0.95f, 0.8f, 1));
  trigger.events["purchased"] = [] {};
}

GameObject* Mark(engine::World& world, GameObject& parent, const char* name, const char* sprite, Vector2 position) {
  GameObject& g = ShopUi::Child(world, parent, name, {0.5f, 0.5f}, {96, 96}, position)->gameObject();
  ShopUi::Sprite(g, sprite, false)->raycastTarget = false;
  return &g;
}

GameObject* UpgradeStepTemplate(TemplateBuilder& b) {
  engine::World& w = b.world();
  GameObject* root = b.CreateRoot("UpgradeStep");
  root->AddComponent<engine::RectTransform>()->sizeDelta = {1000, kStepHeight};
  auto* trigger = root->AddComponent<KeyEventTrigger>();
  auto* step = root->AddComponent<UIUpgradeStep>();

  // The connector down the left: each half fills once the ladder has passed it.
  auto half = [&](const char* name, float y) {
    GameObject& back = ShopUi::Child(w, *root, name, {0.5f, 0.5f}, {18, kStepHeight / 2}, {-470, y})->gameObject();
    back.AddComponent<engine::Image>()->color = kSteel;
    engine::RectTransform* fill = ShopUi::Fill(w, back, "Fill");
    fill->pivot = {0.5f, y > 0 ? 0.0f : 1.0f};
    fill->gameObject().AddComponent<engine::Image>()->color = kGold;
    return std::pair(&back, fill);
  };
  auto [topBack, topFill] = half("ConnectorTop", kStepHeight / 4);
  auto [bottomBack, bottomFill] = half("ConnectorBottom", -kStepHeight / 4);
  GameObject& node = ShopUi::Child(w, *root, "Node", {0.5f, 0.5f}, {56, 56}, {-470, 0})->gameObject();
  ShopUi::Sprite(node, "Disc", false, kGold)->raycastTarget = false;

  // The stage the step needs, over the cards, where a new stage begins.
  GameObject& separator = ShopUi::Child(w, *root, "Separator", {0.5f, 0.5f}, {860, 50}, {40, 135})->gameObject();
  engine::Text* stageText = ShopUi::Label(w, separator, "Stage", "Stage 1", 36, kGold, {400, 50}, {0, 0});
  stageText->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  step->levelTexts.emplace_back(stageText);

  // The normal card.
  GameObject& cardObject = ShopUi::Child(w, *root, "Card", {0.5f, 0.5f}, {560, 250}, {-150, -20})->gameObject();
  engine::Image* face = ShopUi::Sprite(cardObject, "panel", true, ShopUi::kCream);
  cardObject.AddComponent<KeyEventTrigger>();
  auto* card = cardObject.AddComponent<UIUpgradeCard>();
  GameObject& icon = ShopUi::Child(w, cardObject, "Icon", {0.5f, 0.5f}, {140, 140}, {-190, 10})->gameObject();
  card->upgradesIcon.emplace_back(ShopUi::Sprite(icon, "", false));
  card->titlesText.emplace_back(
      ShopUi::Label(w, cardObject, "Name", "", 42, ShopUi::kNavy, {320, 56}, {80, 60}));
  GameObject& buttons = ShopUi::Child(w, cardObject, "Buttons", {0.5f, 0.5f}, {300, 110}, {80, -44})->gameObject();
  engine::Button* buy = ShopUi::Button(w, buttons, "Purchase", "button", "", {300, 110}, {0, 0});
  engine::Text* label = buy->gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {30, 4};
  label->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {200, 90};
  GameObject& coin = ShopUi::Child(w, buy->gameObject(), "Coin", {0.5f, 0.5f}, {60, 60}, {-95, 4})->gameObject();
  ShopUi::Sprite(coin, "coin", false)->raycastTarget = false;
  card->purchaseBtn.Reset(buy);
  card->costsText.emplace_back(label);
  card->transitionPurchased = "purchased";
  CardLooks(*cardObject.GetComponent<KeyEventTrigger>(), *face, buttons, *Mark(w, cardObject, "Lock", "lock", {80, -44}),
            *Mark(w, cardObject, "Tick", "check", {80, -44}));

  // The premium card: the same step's extra upgrade, for an advert.
  GameObject& premiumObject = ShopUi::Child(w, *root, "Premium", {0.5f, 0.5f}, {330, 250}, {320, -20})->gameObject();
  engine::Image* premiumFace = ShopUi::Sprite(premiumObject, "frame_epic", true);
  premiumObject.AddComponent<KeyEventTrigger>();
  auto* premium = premiumObject.AddComponent<UIUpgradeCardPremium>();
  premium->purchaseBtn.Reset(premiumObject.AddComponent<engine::Button>());
  GameObject& premiumIcon = ShopUi::Child(w, premiumObject, "Icon", {0.5f, 0.5f}, {90, 90}, {0, 62})->gameObject();
  premium->upgradesIcon.emplace_back(ShopUi::Sprite(premiumIcon, "", false));
  premiumIcon.GetComponent<engine::Image>()->raycastTarget = false;
  premium->titlesText.emplace_back(
      ShopUi::Label(w, premiumObject, "Name", "", 30, ShopUi::kNavy, {290, 40}, {0, -6}));
  GameObject& rvButtons =
      ShopUi::Child(w, premiumObject, "Buttons", {0.5f, 0.5f}, {270, 90}, {0, -72})->gameObject();
  engine::Button* watch = ShopUi::Button(w, rvButtons, "PurchaseRV", "button_advert", "   WATCH", {270, 90}, {0, 0});
  Mark(w, watch->gameObject(), "Advert", "advert_badge", {-92, 4})->GetComponent<engine::RectTransform>()->sizeDelta = {
      52, 52};
  premium->purchaseButtonRV.Reset(watch);
  premium->transitionPurchased = "purchased";
  CardLooks(*premiumObject.GetComponent<KeyEventTrigger>(), *premiumFace, rvButtons,
            *Mark(w, premiumObject, "Lock", "lock", {0, -75}), *Mark(w, premiumObject, "Tick", "check", {0, -75}));

  // A step whose stage is not reached: its stage over the cards.
  GameObject& locked = ShopUi::Child(w, *root, "LockedByStage", {0.5f, 0.5f}, {960, 260}, {20, -20})->gameObject();
  ShopUi::Sprite(locked, "dim", true, Color(1, 1, 1, 0.55f))->raycastTarget = false;
  engine::Text* lockedText =
      ShopUi::Label(w, locked, "Stage", "Stage 1", 52, ShopUi::kWhite, {600, 70}, {40, 0});
  lockedText->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  Mark(w, locked, "Lock", "lock", {-250, 0});
  step->levelTexts.emplace_back(lockedText);
  step->unlockLevelParent.Reset(&locked);
  GameObject& unseen = ShopUi::Fill(w, *root, "NotPresented")->gameObject();
  ShopUi::Sprite(unseen, "dim", true, Color(1, 1, 1, 0.35f))->raycastTarget = false;
  step->unlockLevelBackground.Reset(&unseen);
  step->upgradeCard.Reset(card);
  step->upgradeCardPremium.Reset(premium);

  engine::Ref<GameObject> topRef(topBack), separatorRef(&separator), premiumRef(&premiumObject);
  engine::Ref<engine::RectTransform> topFillRef(topFill), bottomFillRef(bottomFill);
  auto fill = [](engine::Ref<engine::RectTransform> r, bool full) {
    return [r, full] {
      if (engine::RectTransform* t = r.Get()) full ? UIUpgradeStep::FillConnectorToOne(*t) : UIUpgradeStep::FillConnectorToZero(*t);
    };
  };
  // "locked_step" comes first on every refresh: it puts back what the other keys take away.
  trigger->events[UIUpgradeStep::LOCKED_STEP] = [topRef, separatorRef] {
    SetActive(topRef, true);
    SetActive(separatorRef, true);
  };
  trigger->events[UIUpgradeStep::UNLOCKED_STEP] = [] {};
  trigger->events[UIUpgradeStep::FILL_TOP_ONE] = fill(topFillRef, true);
  trigger->events[UIUpgradeStep::FILL_TOP_ZERO] = fill(topFillRef, false);
  trigger->events[UIUpgradeStep::FILL_BOTTOM_ONE] = fill(bottomFillRef, true);
  trigger->events[UIUpgradeStep::FILL_BOTTOM_ZERO] = fill(bottomFillRef, false);
  trigger->events[UIUpgradeStep::ENABLE_PREMIUM_UP] = [premiumRef] { SetActive(premiumRef, true); };
  trigger->events[UIUpgradeStep::DISABLE_PREMIUM_UP] = [premiumRef] { SetActive(premiumRef, false); };
  trigger->events[UIUpgradeStep::DISABLE_FIRST_STEP] = [topRef] { SetActive(topRef, false); };
  trigger->events[UIUpgradeStep::DISABLE_SEPARATORS] = [separatorRef] { SetActive(separatorRef, false); };
  (void)bottomBack;
  return root;
}

const bool templates = [] {
  engine::TemplateRegistry::RegisterGlobal("UpgradeStep", UpgradeStepTemplate);
  return true;
}();

}  // namespace

void MenuTabs::Upgrades(engine::World& world, GameObject& screen) {
  (void)templates;
  engine::ScrollRect* scroll = ListView(world, screen, {0, -520}, {0, -50});
  auto* list = scroll->gameObject().AddComponent<UIUpgradeScroll>();
  list->scrollRect.Reset(scroll);
  list->itemTemplate = engine::TemplateRef("UpgradeStep");
  list->spacing = 0;
}

void MenuTabs::Guns(engine::World&, GameObject&) {}

}  // namespace game

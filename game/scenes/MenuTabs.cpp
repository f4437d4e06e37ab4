/*
 * Builds the upgrades and guns tabs of the menu: a scrolling list for each, the templates of their
 * rows and the two windows that show a gun in detail. The row templates are registered by name
 * while globals are initialised, and the lists name them again through TemplateRef, so both
 * spellings must agree. The builders lay out objects, hand references to the game components and
 * leave many texts and sprites blank. The looks of an upgrade row change by key: closures stored
 * in KeyEventTrigger::events switch objects on and off, and they test their engine::Ref handles
 * before use.
 */
#include "game/scenes/MenuTabs.hpp"

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/screens/guns/UIGunCard.hpp"
#include "game/screens/guns/UIGunModal.hpp"
#include "game/screens/guns/UIGunScroll.hpp"
#include "game/screens/upgrades/UIUpgradeCard.hpp"
#include "game/screens/upgrades/UIUpgradeScroll.hpp"
#include "game/screens/upgrades/UIUpgradeStep.hpp"
#include "game/store/shop/ShopUi.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"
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
// The row height also sizes the connector: two halves of 165 centred at 82.5 and -82.5 cover the
// whole 330, so the line has no break inside a row.
constexpr float kStepHeight = 330;

// An empty handle or an object already in the wanted state is left alone, so refreshing a row
// repeatedly does not switch its objects again.
void SetActive(const engine::Ref<GameObject>& g, bool active) {
  if (GameObject* o = g.Get(); o && o->activeSelf() != active) o->SetActive(active);
}

// A scroll between the tab's title and the tab bar.
engine::ScrollRect* ListView(engine::World& world, GameObject& screen, Vector2 size, Vector2 position) {
  // The view is stretched over its parent, so size is a difference from the parent's size. With
  // {0, -520} and {0, -50} it is 520 shorter and sits 50 lower, which leaves 310 above it and 210
  // below.
  engine::RectTransform* view = ShopUi::Fill(world, screen, "Scroll");
  view->sizeDelta = size;
  view->anchoredPosition = position;
  // A fully transparent graphic gives the view an area the pointer can hit, so a drag that starts
  // between rows can still scroll.
  view->gameObject().AddComponent<engine::Image>()->color = Color(1, 1, 1, 0);
  view->gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  GameObject* contentObject = world.CreateGameObject("Content", &view->transform());
  auto* content = contentObject->AddComponent<engine::RectTransform>();
  // Both anchors lie on the top edge and so does the pivot: the content is as wide as the view and
  // grows downwards from its top. Its height starts at zero and is not set here.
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
  // Returns a closure for one look. It copies the handles and flags, because it is kept in the
  // trigger long after this function's locals are gone. Setting all three objects in every look
  // means the result does not depend on which look came before.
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
  // Both cards name this key in transitionPurchased. The entry does nothing, so raising the key
  // leaves the look to the state keys above.
  trigger.events["purchased"] = [] {};
}

// The picture ignores the pointer, so a tap on it reaches the button or card beneath. It is
// returned for callers that toggle it or, like the advert badge, change its size from 96.
GameObject* Mark(engine::World& world, GameObject& parent, const char* name, const char* sprite, Vector2 position) {
  GameObject& g = ShopUi::Child(world, parent, name, {0.5f, 0.5f}, {96, 96}, position)->gameObject();
  ShopUi::Sprite(g, sprite, false)->raycastTarget = false;
  return &g;
}

// Builds one row of the ladder. The row has three KeyEventTriggers, one on the root and one on
// each card, so a card can change its look without touching the connector or the other card.
GameObject* UpgradeStepTemplate(TemplateBuilder& b) {
  engine::World& w = b.world();
  GameObject* root = b.CreateRoot("UpgradeStep");
  root->AddComponent<engine::RectTransform>()->sizeDelta = {1000, kStepHeight};
  auto* trigger = root->AddComponent<KeyEventTrigger>();
  auto* step = root->AddComponent<UIUpgradeStep>();

  // The connector down the left: each half fills once the ladder has passed it.
  auto half = [&](const char* name, float y) {
    // The backing strip lies at x -470, left of the normal card, whose left edge is at -150 - 280
    // = -430.
    GameObject& back = ShopUi::Child(w, *root, name, {0.5f, 0.5f}, {18, kStepHeight / 2}, {-470, y})->gameObject();
    back.AddComponent<engine::Image>()->color = kSteel;
    engine::RectTransform* fill = ShopUi::Fill(w, back, "Fill");
    // The pivot goes on the edge that touches the row's centre: the bottom edge for the top half
    // (y > 0), the top edge for the bottom half. Changes to the fill's height therefore work from
    // the node.
    fill->pivot = {0.5f, y > 0 ? 0.0f : 1.0f};
    fill->gameObject().AddComponent<engine::Image>()->color = kGold;
    return std::pair(&back, fill);
  };
  auto [topBack, topFill] = half("ConnectorTop", kStepHeight / 4);
  auto [bottomBack, bottomFill] = half("ConnectorBottom", -kStepHeight / 4);
  GameObject& node = ShopUi::Child(w, *root, "Node", {0.5f, 0.5f}, {56, 56}, {-470, 0})->gameObject();
  // Created after the two halves, so the disc is drawn over the point where they meet.
  ShopUi::Sprite(node, "Disc", false, kGold)->raycastTarget = false;

  // The stage the step needs, over the cards, where a new stage begins.
  GameObject& separator = ShopUi::Child(w, *root, "Separator", {0.5f, 0.5f}, {860, 50}, {40, 135})->gameObject();
  // The label spans 110 to 160 above the row's centre. The cards reach up to -20 + 125 = 105, so
  // the two do not overlap, and the row ends at 165.
  engine::Text* stageText = ShopUi::Label(w, separator, "Stage", "Stage 1", 36, kGold, {400, 50}, {0, 0});
  stageText->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  // A row shows its stage in two places, here and on the locked panel below. Both texts go into
  // levelTexts so that the step can write the same stage to each.
  step->levelTexts.emplace_back(stageText);

  // The normal card.
  GameObject& cardObject = ShopUi::Child(w, *root, "Card", {0.5f, 0.5f}, {560, 250}, {-150, -20})->gameObject();
  // The card spans -430 to 130 across the row and the premium card 155 to 485, a gap of 25.
  // Widening either one means moving the other.
  engine::Image* face = ShopUi::Sprite(cardObject, "panel", true, ShopUi::kCream);
  cardObject.AddComponent<KeyEventTrigger>();
  auto* card = cardObject.AddComponent<UIUpgradeCard>();
  GameObject& icon = ShopUi::Child(w, cardObject, "Icon", {0.5f, 0.5f}, {140, 140}, {-190, 10})->gameObject();
  card->upgradesIcon.emplace_back(ShopUi::Sprite(icon, "", false));
  card->titlesText.emplace_back(ShopUi::Label(w, cardObject, "Name", "", 42, ShopUi::kNavy, {320, 56}, {80, 60}));
  GameObject& buttons = ShopUi::Child(w, cardObject, "Buttons", {0.5f, 0.5f}, {300, 110}, {80, -44})->gameObject();
  engine::Button* buy = ShopUi::Button(w, buttons, "Purchase", "button", "", {300, 110}, {0, 0});
  // Relies on ShopUi::Button naming its text object "Label". The result is used without a test, so
  // a change of that name must be made here too.
  engine::Text* label = buy->gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  // The text moves right and narrows to 200 of the button's 300 units, which leaves the left end
  // to the coin.
  label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {30, 4};
  label->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {200, 90};
  GameObject& coin = ShopUi::Child(w, buy->gameObject(), "Coin", {0.5f, 0.5f}, {60, 60}, {-95, 4})->gameObject();
  ShopUi::Sprite(coin, "coin", false)->raycastTarget = false;
  card->purchaseBtn.Reset(buy);
  card->costsText.emplace_back(label);
  card->transitionPurchased = "purchased";
  // The trigger must already be on the card at this point, as the pointer is dereferenced
  // directly. The lock and the tick share the place of the buttons, since a look shows just one of
  // the three.
  CardLooks(*cardObject.GetComponent<KeyEventTrigger>(), *face, buttons,
            *Mark(w, cardObject, "Lock", "lock", {80, -44}), *Mark(w, cardObject, "Tick", "check", {80, -44}));

  // The premium card: the same step's extra upgrade, for an advert.
  GameObject& premiumObject = ShopUi::Child(w, *root, "Premium", {0.5f, 0.5f}, {330, 250}, {320, -20})->gameObject();
  engine::Image* premiumFace = ShopUi::Sprite(premiumObject, "frame_epic", true);
  premiumObject.AddComponent<KeyEventTrigger>();
  auto* premium = premiumObject.AddComponent<UIUpgradeCardPremium>();
  // The premium card has two buttons: its whole face is purchaseBtn, and the advert button inside
  // it is purchaseButtonRV.
  premium->purchaseBtn.Reset(premiumObject.AddComponent<engine::Button>());
  GameObject& premiumIcon = ShopUi::Child(w, premiumObject, "Icon", {0.5f, 0.5f}, {90, 90}, {0, 62})->gameObject();
  premium->upgradesIcon.emplace_back(ShopUi::Sprite(premiumIcon, "", false));
  // The picture lets the pointer through so that a tap on it counts as a tap on the card.
  premiumIcon.GetComponent<engine::Image>()->raycastTarget = false;
  premium->titlesText.emplace_back(ShopUi::Label(w, premiumObject, "Name", "", 30, ShopUi::kNavy, {290, 40}, {0, -6}));
  GameObject& rvButtons = ShopUi::Child(w, premiumObject, "Buttons", {0.5f, 0.5f}, {270, 90}, {0, -72})->gameObject();
  // The leading spaces push the word to the right, clear of the advert badge at x -92.
  engine::Button* watch = ShopUi::Button(w, rvButtons, "PurchaseRV", "button_advert", "   WATCH", {270, 90}, {0, 0});
  Mark(w, watch->gameObject(), "Advert", "advert_badge", {-92, 4})->GetComponent<engine::RectTransform>()->sizeDelta = {
      52, 52};
  premium->purchaseButtonRV.Reset(watch);
  premium->transitionPurchased = "purchased";
  CardLooks(*premiumObject.GetComponent<KeyEventTrigger>(), *premiumFace, rvButtons,
            *Mark(w, premiumObject, "Lock", "lock", {0, -75}), *Mark(w, premiumObject, "Tick", "check", {0, -75}));

  // A step whose stage is not reached: its stage over the cards.
  GameObject& locked = ShopUi::Child(w, *root, "LockedByStage", {0.5f, 0.5f}, {960, 260}, {20, -20})->gameObject();
  // The shade is a look and not a barrier: taps and drags pass through it to what lies beneath.
  ShopUi::Sprite(locked, "dim", true, Color(1, 1, 1, 0.55f))->raycastTarget = false;
  engine::Text* lockedText = ShopUi::Label(w, locked, "Stage", "Stage 1", 52, ShopUi::kWhite, {600, 70}, {40, 0});
  lockedText->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  Mark(w, locked, "Lock", "lock", {-250, 0});
  step->levelTexts.emplace_back(lockedText);
  // The panel is the parent of the shade, the stage text and the lock, so switching this one
  // object shows or hides them together.
  step->unlockLevelParent.Reset(&locked);
  // Created last, this fainter shade covers the complete row, including the connector and the
  // locked panel.
  GameObject& unseen = ShopUi::Fill(w, *root, "NotPresented")->gameObject();
  ShopUi::Sprite(unseen, "dim", true, Color(1, 1, 1, 0.35f))->raycastTarget = false;
  step->unlockLevelBackground.Reset(&unseen);
  step->upgradeCard.Reset(card);
  step->upgradeCardPremium.Reset(premium);

  engine::Ref<GameObject> topRef(topBack), separatorRef(&separator), premiumRef(&premiumObject);
  engine::Ref<engine::RectTransform> topFillRef(topFill), bottomFillRef(bottomFill);
  // Makes an action for one connector half. The closure carries the handle and the wanted end, and
  // does nothing if the half no longer exists.
  auto fill = [](engine::Ref<engine::RectTransform> r, bool full) {
    return [r, full] {
      if (engine::RectTransform* t = r.Get())
        full ? UIUpgradeStep::FillConnectorToOne(*t) : UIUpgradeStep::FillConnectorToZero(*t);
    };
  };
  // "locked_step" comes first on every refresh: it puts back what the other keys take away.
  trigger->events[UIUpgradeStep::LOCKED_STEP] = [topRef, separatorRef] {
    // The two DISABLE keys below hide these objects and no other key here shows them again.
    // Without this reset, a row reused for another step would keep the connector or separator
    // hidden from its last use.
    SetActive(topRef, true);
    SetActive(separatorRef, true);
  };
  trigger->events[UIUpgradeStep::UNLOCKED_STEP] = [] {};
  trigger->events[UIUpgradeStep::FILL_TOP_ONE] = fill(topFillRef, true);
  trigger->events[UIUpgradeStep::FILL_TOP_ZERO] = fill(topFillRef, false);
  // The lower half's key sizes the cover over its gold: a step reached uncovers it.
  trigger->events[UIUpgradeStep::FILL_BOTTOM_ONE] = fill(bottomFillRef, false);
  trigger->events[UIUpgradeStep::FILL_BOTTOM_ZERO] = fill(bottomFillRef, true);
  trigger->events[UIUpgradeStep::ENABLE_PREMIUM_UP] = [premiumRef] { SetActive(premiumRef, true); };
  trigger->events[UIUpgradeStep::DISABLE_PREMIUM_UP] = [premiumRef] { SetActive(premiumRef, false); };
  // The first step has nothing above it, so the upper half goes. Its gold fill is a child of the
  // backing and disappears with it.
  trigger->events[UIUpgradeStep::DISABLE_FIRST_STEP] = [topRef] { SetActive(topRef, false); };
  trigger->events[UIUpgradeStep::DISABLE_SEPARATORS] = [separatorRef] { SetActive(separatorRef, false); };
  (void)bottomBack;
  return root;
}

// A tab button of a gun card: a sliced button with its label.
Brightforge::ButtonBehaviour* CardButton(engine::World& w, GameObject& parent, const char* name, const char* sprite,
                                         const std::string& text, Vector2 size, Vector2 position,
                                         engine::Text** label) {
  // The label's size follows the button's: a 230 by 90 button gets text of size 36 in a box of 210
  // by 76.
  GameObject& g = ShopUi::Child(w, parent, name, {0.5f, 0.5f}, size, position)->gameObject();
  ShopUi::Sprite(g, sprite, true);
  auto* button = g.AddComponent<Brightforge::ButtonBehaviour>();
  engine::Text* t =
      ShopUi::Label(w, g, "Label", text, size.y * 0.4f, ShopUi::kWhite, {size.x - 20, size.y - 14}, {0, 3});
  // Rich text lets a label set later carry tags. The pointer is left to the sprite behind the
  // text.
  t->richText = true;
  t->raycastTarget = false;
  t->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  // The label is an optional result; pass null where the text will not be changed.
  if (label) *label = t;
  return button;
}

// Builds one row of the gun list with all its variants at once: upgrade and equip, buy, locked,
// premium. The card component gets a reference to each part that it may need to switch or fill.
GameObject* GunCardTemplate(TemplateBuilder& b) {
  engine::World& w = b.world();
  GameObject* root = b.CreateRoot("GunCard");
  root->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 210};
  auto* card = root->AddComponent<UIGunCard>();
  GameObject& frame = ShopUi::Fill(w, *root, "Frame", 6)->gameObject();
  card->backgroundFrame.Reset(ShopUi::Sprite(frame, "panel", true, ShopUi::kCream));
  // These are sprite names and not loaded pictures: two for the frame and two for the equip
  // button, one of each pair for the equipped gun.
  card->backgroundEquip = "panel";
  card->backgroundEquipped = "frame_legendary";
  card->backgroundEquipButton = "button";
  card->backgroundEquippedButton = "button_disabled";
  card->btnCard.Reset(root->AddComponent<Brightforge::ButtonBehaviour>());
  // The root has no picture of its own, so this transparent one gives btnCard a hit area over the
  // full row.
  root->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0);
  GameObject& icon = ShopUi::Child(w, *root, "Icon", {0.5f, 0.5f}, {240, 120}, {-340, 0})->gameObject();
  card->icon.Reset(ShopUi::Sprite(icon, "", false));
  card->icon.Get()->raycastTarget = false;
  card->txtName.Reset(ShopUi::Label(w, *root, "Name", "", 44, ShopUi::kNavy, {330, 56}, {-20, 50}));
  GameObject& level = ShopUi::Child(w, *root, "Level", {0.5f, 0.5f}, {84, 84}, {-440, 60})->gameObject();
  ShopUi::Sprite(level, "Disc", false, Color(0.24f, 0.56f, 0.94f, 1))->raycastTarget = false;
  card->txtLevel.Reset(ShopUi::Label(w, level, "Value", "1", 38, ShopUi::kWhite, {70, 60}, {0, 2}));
  card->txtPower.Reset(ShopUi::Label(w, *root, "Power", "", 34, ShopUi::kNavy, {330, 44}, {-20, -10}));
  // Attached to the left edge of the power text, so the icon moves, hides and shows with it.
  GameObject& powerIcon =
      ShopUi::Child(w, card->txtPower->gameObject(), "Bolt", {0, 0.5f}, {36, 36}, {-10, 0})->gameObject();
  ShopUi::Sprite(powerIcon, "star", false)->raycastTarget = false;
  engine::Text* upgradeLabel = nullptr;
  // Upgrade covers -1 to 89 and Equip -99 to -9, one above the other. Buy and the unlock text are
  // centred on the same area, so they replace this pair and do not fit beside it.
  card->btnUpgrade.Reset(
      CardButton(w, *root, "Upgrade", "button_orange", "Upgrade", {230, 90}, {330, 44}, &upgradeLabel));
  card->txtUpgrade.Reset(upgradeLabel);
  engine::Text* equipLabel = nullptr;
  card->btnEquip.Reset(CardButton(w, *root, "Equip", "button", "EQUIP", {230, 90}, {330, -54}, &equipLabel));
  card->txtEquip.Reset(equipLabel);
  engine::Text* buyLabel = nullptr;
  card->btnBuy.Reset(CardButton(w, *root, "Buy", "button", "", {260, 100}, {320, 0}, &buyLabel));
  card->txtBuy.Reset(buyLabel);
  // The inset of 6 matches the frame's, so the shade covers exactly the card. It comes before the
  // unlock text, which must stay readable on top of it.
  GameObject& lock = ShopUi::Fill(w, *root, "Locked", 6)->gameObject();
  ShopUi::Sprite(lock, "dim", true, Color(1, 1, 1, 0.6f))->raycastTarget = false;
  card->lockGradient.Reset(&lock);
  engine::Text* unlock = ShopUi::Label(w, *root, "Unlock", "", 36, ShopUi::kWhite, {300, 100}, {320, 0});
  unlock->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  card->txtUnlockCondition.Reset(unlock);
  GameObject& premium = ShopUi::Child(w, *root, "Premium", {0.5f, 0.5f}, {150, 40}, {-340, -78})->gameObject();
  ShopUi::Sprite(premium, "bar_fill", true, Color(0.65f, 0.36f, 0.94f, 1))->raycastTarget = false;
  ShopUi::Label(w, premium, "Label", "PREMIUM", 26, ShopUi::kWhite, {140, 34}, {0, 1});
  card->framePremium.Reset(&premium);
  // An object without any graphic: it gives frameNormal something to switch as the counterpart of
  // the premium ribbon, with nothing to see.
  GameObject& normal = ShopUi::Child(w, *root, "Normal", {0.5f, 0.5f}, {1, 1}, {0, 0})->gameObject();
  card->frameNormal.Reset(&normal);
  GameObject& dot = ShopUi::Child(w, *root, "Badge", {1, 1}, {56, 56}, {-22, -22})->gameObject();
  ShopUi::Sprite(dot, "red_dot", false)->raycastTarget = false;
  // The dot starts hidden, so a new card shows no notification until something turns it on.
  dot.SetActive(false);
  card->notification.Reset(&dot);
  return root;
}

// A stat row of the gun window: its name, its value and the value after the next upgrade.
void StatRow(engine::World& w, GameObject& box, const char* name, float y, engine::Ref<engine::Text>& value,
             engine::Ref<engine::Text>& next) {
  // The row name is also the prefix of the object names: "Damage" gives DamageName, DamageValue
  // and DamageNext. The value and next handles are filled in for the caller, who passes the
  // modal's own fields.
  ShopUi::Label(w, box, std::string(name) + "Name", name, 40, ShopUi::kNavy, {330, 56}, {-200, y})->alignment =
      engine::TextAnchor::MiddleLeft;
  value.Reset(ShopUi::Label(w, box, std::string(name) + "Value", "", 42, ShopUi::kNavy, {200, 56}, {110, y}));
  engine::Text* n =
      ShopUi::Label(w, box, std::string(name) + "Next", "", 42, Color(0.18f, 0.6f, 0.26f, 1), {200, 56}, {290, y});
  next.Reset(n);
}

// Builds a gun window, closed. The premium flag changes just the frame sprite; both windows have
// the same parts and wiring.
UIGunModal* GunModal(engine::World& w, GameObject& screen, const char* name, bool premium) {
  GameObject& root = ShopUi::Fill(w, screen, name)->gameObject();
  root.SetActive(false);
  // Unlike the shades on the list rows, this one keeps taking the pointer, so taps beside the box
  // do not reach the tab behind it.
  ShopUi::Sprite(root, "dim", true, Color(1, 1, 1, 0.85f));
  GameObject& box = ShopUi::Child(w, root, "Box", {0.5f, 0.5f}, {900, 1180}, {0, 40})->gameObject();
  ShopUi::Sprite(box, premium ? "frame_epic" : "popup_frame", true);
  auto* modal = root.AddComponent<UIGunModal>();
  modal->gunTitleTxt.Reset(ShopUi::Label(w, box, "Title", "", 52, ShopUi::kWhite, {700, 70}, {0, 530}));
  modal->gunTitleTxt->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  GameObject& icon = ShopUi::Child(w, box, "Icon", {0.5f, 0.5f}, {420, 210}, {0, 330})->gameObject();
  modal->gunIcon.Reset(ShopUi::Sprite(icon, "", false));
  modal->gunLevelTxt.Reset(ShopUi::Label(w, box, "Level", "", 40, ShopUi::kNavy, {400, 56}, {0, 190}));
  GameObject& equipped = ShopUi::Child(w, box, "Equipped", {0.5f, 0.5f}, {240, 50}, {0, 135})->gameObject();
  ShopUi::Sprite(equipped, "bar_fill", true, Color(0.36f, 0.82f, 0.42f, 1));
  ShopUi::Label(w, equipped, "Label", "EQUIPPED", 30, ShopUi::kWhite, {230, 44}, {0, 1});
  modal->equippedLabel.Reset(&equipped);
  // The five rows are 70 apart, from 50 down to -230. Another row at -300 would still clear the
  // buttons, whose tops are at -360 and -355.
  StatRow(w, box, "Damage", 50, modal->damageTxt, modal->evolutionDamageTxt);
  StatRow(w, box, "Attack rate", -20, modal->attackRateTxt, modal->evolutionAttackRateTxt);
  StatRow(w, box, "Critical chance", -90, modal->critChanceTxt, modal->evolutionCritChanceTxt);
  StatRow(w, box, "Critical damage", -160, modal->critDamageTxt, modal->evolutionCritDamageTxt);
  StatRow(w, box, "Power", -230, modal->powerTxt, modal->evolutionPowerTxt);
  engine::Text* buyPrice = nullptr;
  engine::Text* upgradePrice = nullptr;
  // Buy, upgrade and locked sit at the same place and are alternatives: the modal has to show one
  // and hide the others.
  modal->buyBtn.Reset(ShopUi::Button(w, box, "Buy", "button", "", {380, 120}, {0, -420}, &buyPrice));
  modal->upgradeBtn.Reset(
      ShopUi::Button(w, box, "UpgradeGun", "button_orange", "", {380, 120}, {0, -420}, &upgradePrice));
  buyPrice->richText = upgradePrice->richText = true;
  // Holds the price texts of both buttons, so a cost written to the whole list is right whichever
  // of the two is showing.
  modal->costsText = {engine::Ref<engine::Text>(buyPrice), engine::Ref<engine::Text>(upgradePrice)};
  engine::Text* lockText = nullptr;
  modal->lockedBtn.Reset(ShopUi::Button(w, box, "Locked", "button_disabled", "", {420, 130}, {0, -420}, &lockText));
  lockText->richText = true;
  // The locked button has no separate caption: its own label is where the unlock condition is
  // written.
  modal->unlockAtTxt.Reset(lockText);
  modal->closeBtn.Reset(ShopUi::Button(w, box, "Close", "button_disabled", "X", {90, 90}, {400, 560}));
  return modal;
}

// The constant exists for its initialiser, which registers the two row templates. The builders are
// passed as functions and are not called here.
const bool templates = [] {
  engine::TemplateRegistry::RegisterGlobal("UpgradeStep", UpgradeStepTemplate);
  engine::TemplateRegistry::RegisterGlobal("GunCard", GunCardTemplate);
  return true;
}();

}  // namespace

void MenuTabs::Upgrades(engine::World& world, GameObject& screen) {
  (void)templates;
  // Leaves 310 units free above the list and 210 below it.
  engine::ScrollRect* scroll = ListView(world, screen, {0, -520}, {0, -50});
  auto* list = scroll->gameObject().AddComponent<UIUpgradeScroll>();
  list->scrollRect.Reset(scroll);
  list->itemTemplate = engine::TemplateRef("UpgradeStep");
  // Rows must touch: the lower connector half of one step then meets the upper half of the next
  // and the ladder reads as one line.
  list->spacing = 0;
}

engine::RectTransform* MenuTabs::Guns(engine::World& world, GameObject& screen) {
  (void)templates;
  // The top of the tab is a window onto the turning gun: a drag that starts there spins it.
  GameObject& window = ShopUi::Child(world, screen, "GunView", {0.5f, 0.5f}, {1080, 460}, {0, 470})->gameObject();
  // The list starts 520 + 300 = 820 below the top of the screen, which leaves room for the gun,
  // and ends 220 above the bottom.
  engine::ScrollRect* scroll = ListView(world, screen, {0, -1040}, {0, -300});
  auto* list = scroll->gameObject().AddComponent<UIGunScroll>();
  list->scrollRect.Reset(scroll);
  list->itemTemplate = engine::TemplateRef("GunCard");
  list->spacing = 16;
  // The windows are created after the list so that they are drawn over it.
  list->uiGunModal.Reset(GunModal(world, screen, "GunWindow", false));
  list->uiGunModalPremium.Reset(GunModal(world, screen, "GunWindowPremium", true));
  // The window object has no graphic; it is an area for the caller to use.
  return window.GetComponent<engine::RectTransform>();
}

}  // namespace game

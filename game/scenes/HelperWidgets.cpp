/*
 * Builds the helper's two home-tab widgets, their two windows and the two tutorials, and wires
 * them together by reference. The small builders above return the piece a caller has to store, so
 * Build mostly nests them inside Reset calls. Build goes from the inside out: windows first, then
 * the widgets that hold those windows, then the tutorials that hold both. Alternative contents,
 * such as a plain and a reached frame, are built side by side with one of them switched off.
 * Nothing here counts wins or stages; the components receive the references and do that work.
 */
#include "game/scenes/HelperWidgets.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerAsset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/screens/helpers/UIRentAHelperButton.hpp"
#include "game/screens/helpers/UIWinStreakButton.hpp"
#include "game/screens/helpers/UIWinStreakModal.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/onboarding/RentAHelperOnboarding.hpp"
#include "game/screens/onboarding/WinStreakOnboarding.hpp"
#include "game/store/shop/ShopUi.hpp"
#include "game/toolkit/ids/ObjectID.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int kWindowSortingOrder = 60;  // over the tab bar, under the tutorials' layer
// Side of both square widgets. They hang from the same corner at y -330 and -570, 240 apart, so a
// side of 200 leaves 40 units between them. Enlarging it past 240 would make them overlap.
constexpr float kWidgetSize = 200;
// Each channel is a byte scaled to 0..1, so 0x3e is 62 / 255, about 0.24. The float divisor
// matters: an integer division would give 0 for each channel below 255.
const Color kBlue{0x3e / 255.0f, 0x8e / 255.0f, 0xf0 / 255.0f, 1};
const Color kPurple{0xa6 / 255.0f, 0x5c / 255.0f, 0xf0 / 255.0f, 1};
const Color kGold{1, 0xc8 / 255.0f, 0x3d / 255.0f, 1};

// Returns the label it was given, so a call can wrap ShopUi::Label inside a Reset. The label stops
// catching taps, which then reach the button or panel behind it.
engine::Text* Outlined(engine::Text* t) {
  t->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  t->raycastTarget = false;
  return t;
}

// An image placed by its offset from the parent's centre. It is decoration only: with
// raycastTarget off, it can lie over a button without taking its taps.
engine::Image* Picture(engine::World& world, GameObject& parent, const char* name, const std::string& sprite,
                       Vector2 size, Vector2 at) {
  engine::Image* i =
      ShopUi::Sprite(ShopUi::Child(world, parent, name, {0.5f, 0.5f}, size, at)->gameObject(), sprite, false);
  i->raycastTarget = false;
  return i;
}

// A frame of a widget: a medal with an icon on it.
engine::RectTransform* Medal(engine::World& world, GameObject& parent, const char* name, const std::string& medal,
                             const std::string& icon) {
  engine::RectTransform* frame = ShopUi::Fill(world, parent, name);
  ShopUi::Sprite(frame->gameObject(), medal, false)->raycastTarget = false;
  // The icon sits 12 above the centre to leave room for a pill or a caption. Being 112 high it
  // ends at 12 - 56 = -44, while a Pill centred on -78 and 58 high begins at -49.
  Picture(world, frame->gameObject(), "Icon", icon, {112, 112}, {0, 12});
  return frame;
}

// A counter's pill under a widget.
engine::Text* Pill(engine::World& world, GameObject& parent, const std::string& text) {
  GameObject& pill = ShopUi::Child(world, parent, "Pill", {0.5f, 0.5f}, {130, 58}, {0, -78})->gameObject();
  ShopUi::Sprite(pill, "panel_dark", true)->raycastTarget = false;
  return Outlined(ShopUi::Label(world, pill, "Count", text, 38, ShopUi::kWhite, {120, 50}, {0, 0}));
}

// A window over the whole menu: a dimmed backdrop that takes every tap and a framed panel with
// its title on a band of its own below the frame's rim.
GameObject* Window(engine::World& world, GameObject& canvas, const char* name, const std::string& title, Color band,
                   GameObject** panelOut) {
  // Returns the root, which is what a caller shows or hides, and gives the panel through panelOut
  // for the contents. The root is left active, so Build has to switch each window off when it has
  // filled it.
  engine::RectTransform* root = ShopUi::Fill(world, canvas, name);
  // Unlike the decorations, the backdrop keeps its raycastTarget as made, since it has to stop
  // taps from reaching the menu behind.
  ShopUi::Sprite(root->gameObject(), "dim", true, Color(1, 1, 1, 0.85f));
  engine::RectTransform* panel = ShopUi::Child(world, root->gameObject(), "Panel", {0.5f, 0.5f}, {860, 980}, {0, 40});
  ShopUi::Sprite(panel->gameObject(), "popup_frame", true);
  // The band is centred 400 above the panel's middle and is 90 high, so its top is at 445. The
  // panel's top edge is at 490, which leaves 45 units for the rim.
  GameObject& strip =
      ShopUi::Child(world, panel->gameObject(), "Band", {0.5f, 0.5f}, {660, 90}, {0, 400})->gameObject();
  ShopUi::Sprite(strip, "bar_fill", true, band)->raycastTarget = false;
  Outlined(ShopUi::Label(world, strip, "Title", title, 54, ShopUi::kWhite, {620, 76}, {0, 2}));
  *panelOut = &panel->gameObject();
  return &root->gameObject();
}

// Each window gets a picture and an animator of its own, so one modal can drive its helper without
// moving the other's. The animator is returned for the modal's animatorHelper.
engine::Animator* HelperPicture(engine::World& world, GameObject& panel) {
  engine::Image* picture = Picture(world, panel, "Helper", "helper", {260, 260}, {0, 190});
  auto* animator = picture->gameObject().AddComponent<engine::Animator>();
  animator->controller = engine::AssetRef<engine::AnimatorControllerAsset>(
      world.Service<engine::Resources>().LoadAsset<engine::AnimatorControllerAsset>("Anim_HelperPicture"));
  return animator;
}

// Body text for the light part of a panel: navy and without the outline that the white and gold
// labels get. y is the offset from the parent's centre, negative below it.
engine::Text* Message(engine::World& world, GameObject& parent, const char* name, const std::string& text, float y) {
  engine::Text* t = ShopUi::Label(world, parent, name, text, 44, ShopUi::kNavy, {720, 160}, {0, y});
  t->raycastTarget = false;
  return t;
}

// Gold sparkles that twinkle around the full streak's frame.
GameObject* Sparkles(engine::World& world, GameObject& parent) {
  // One parent for all the sparkles, so the widget can show or hide them with a single SetActive
  // on the group.
  GameObject& group = ShopUi::Fill(world, parent, "Sparkles")->gameObject();
  const Vector2 spots[] = {{-82, 70}, {86, 48}, {-70, -62}, {78, -80}};
  float delay = 0;
  for (const Vector2& at : spots) {
    engine::Image* s = Picture(world, group, "Sparkle", "sparkle", {58, 58}, at);
    engine::Transform& t = s->gameObject().transform();
    t.SetLocalScale(engine::Vector3(0.4f));
    // Each sparkle swells from 0.4 to 1.1 in 0.6 s and shrinks back, without end. The starts are
    // staggered at 0, 0.25, 0.5 and 0.75 s, so the four do not pulse together. The link ends the
    // tween with its sparkle; an endless tween would otherwise go on working on a destroyed
    // transform.
    engine::DOScale(t, engine::Vector3(1.1f, 1.1f, 1), 0.6f)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(s->gameObject());
    delay += 0.25f;
  }
  return &group;
}

// The type argument chooses what kind of asset the name is looked up as, so it has to match the
// field that the result is assigned to.
template <class T>
engine::AssetRef<T> Asset(engine::World& world, const char* name) {
  return engine::AssetRef<T>(world.Service<engine::Resources>().LoadAsset<T>(name));
}

}  // namespace

// menu.btnNOAds must be set before this call, because both tutorials take it into their lists of
// buttons to block. The order inside matters too: every raw pointer kept from one section is used
// by a later one.
void HelperWidgets::Build(engine::World& world, GameObject& homeScreen, UIMenu& menu) {
  GameObject* windows = world.CreateGameObject("HelperWindows");
  windows->AddComponent<engine::Canvas>()->sortingOrder = kWindowSortingOrder;
  windows->AddComponent<engine::CanvasScaler>();

  // The win-streak window: the goal, the bar of wins so far and what the helper does.
  GameObject* panel = nullptr;
  // panel is reused: the call for the hire window points it at that window's panel. Everything
  // meant for the streak window therefore has to be added before then.
  GameObject* streakWindow = Window(world, *windows, "WinStreakWindow", "WIN STREAK", kBlue, &panel);
  auto* streakModal = streakWindow->AddComponent<UIWinStreakModal>();
  streakModal->animatorHelper.Reset(HelperPicture(world, *panel));
  engine::Text* goal = Outlined(ShopUi::Label(world, *panel, "Goal", "Win 3 stages", 56, kGold, {700, 80}, {0, 30}));
  streakModal->levelReachedText.Reset(goal);
  engine::RectTransform* back = ShopUi::Child(world, *panel, "Bar", {0.5f, 0.5f}, {600, 64}, {0, -60});
  ShopUi::Sprite(back->gameObject(), "bar_back", true);
  auto* slider = back->gameObject().AddComponent<engine::Slider>();
  // The slider only displays progress. Left interactable, the player could drag the bar.
  slider->interactable = false;
  engine::RectTransform* fill = ShopUi::Fill(world, back->gameObject(), "Fill", 4);
  ShopUi::Sprite(fill->gameObject(), "bar_fill", true, kGold)->raycastTarget = false;
  // The slider sizes this rectangle by its value, which is why the gold fill is a child of the bar
  // and not the bar's own image.
  slider->fillRect.Reset(fill);
  auto* bar = back->gameObject().AddComponent<UIWinStreakBar>();
  bar->slider.Reset(slider);
  bar->numbers.Reset(
      Outlined(ShopUi::Label(world, back->gameObject(), "Count", "0/3", 40, ShopUi::kWhite, {300, 56}, {0, 0})));
  // Waiting and Earned cover the same area of the panel, so only one may be active at a time.
  // Waiting is shown first; the modal gets them as contentDisabled and contentEnabled.
  engine::RectTransform* waiting = ShopUi::Fill(world, *panel, "Waiting");
  Message(world, waiting->gameObject(), "Text", "Win stages in a row and a helper fights beside you for free!", -220);
  engine::RectTransform* earned = ShopUi::Fill(world, *panel, "Earned");
  Outlined(
      ShopUi::Label(world, earned->gameObject(), "Title", "HELPER EARNED!", 52, ShopUi::kWhite, {700, 70}, {0, -170}));
  Message(world, earned->gameObject(), "Text", "It fights beside you until you lose a stage.", -260);
  earned->gameObject().SetActive(false);
  streakModal->contentDisabled.Reset(waiting);
  streakModal->contentEnabled.Reset(earned);
  // Centred 20 units in from the panel's top right corner and 110 wide, the button reaches 55 - 20
  // = 35 units past the edge.
  engine::RectTransform* close = ShopUi::Child(world, *panel, "Close", {1, 1}, {110, 110}, {-20, -20});
  ShopUi::Sprite(close->gameObject(), "close", false);
  close->gameObject().AddComponent<ObjectID>()->id = "Win Streak Close";
  streakModal->button.Reset(close->gameObject().AddComponent<engine::Button>());
  // Only the window's root is switched off. The children keep their own flags, so on opening
  // Waiting is on and Earned is still off.
  streakWindow->SetActive(false);

  // The hire window: the offer and, once recruited, the confirmation.
  GameObject* hireWindow = Window(world, *windows, "RentAHelperWindow", "HIRE A HELPER", kPurple, &panel);
  auto* hireModal = hireWindow->AddComponent<UIRentAHelperModal>();
  hireModal->animatorHelper.Reset(HelperPicture(world, *panel));
  engine::RectTransform* offer = ShopUi::Fill(world, *panel, "Offer");
  hireModal->disableMessage.Reset(Message(world, offer->gameObject(), "Text", "It will help you for 3 stages", -10));
  Outlined(
      ShopUi::Label(world, offer->gameObject(), "Free", "The first one is free!", 44, kGold, {700, 64}, {0, -150}));
  engine::Button* recruit =
      ShopUi::Button(world, offer->gameObject(), "Recruit", "button", "RECRUIT", {440, 140}, {0, -300});
  recruit->gameObject().AddComponent<ObjectID>()->id = "Rent A Helper Recruit";
  hireModal->buttonRecruit.Reset(recruit);
  engine::RectTransform* hired = ShopUi::Fill(world, *panel, "Hired");
  // Starts without words; the modal holds the label through enableMessage.
  hireModal->enableMessage.Reset(Message(world, hired->gameObject(), "Text", "", -10));
  engine::Button* proceed =
      ShopUi::Button(world, hired->gameObject(), "Continue", "button", "CONTINUE", {440, 140}, {0, -300});
  proceed->gameObject().AddComponent<ObjectID>()->id = "Rent A Helper Continue";
  hireModal->buttonContinue.Reset(proceed);
  hired->gameObject().SetActive(false);
  // The same pairing as in the streak window: the content before the event is the disabled one,
  // the content after it the enabled one.
  hireModal->contentDisabled.Reset(offer);
  hireModal->contentEnabled.Reset(hired);
  hireWindow->SetActive(false);

  // The win-streak counter, top right of the home tab, across from the no-ads offer.
  engine::RectTransform* streak =
      ShopUi::Child(world, homeScreen, "WinStreak", {1, 1}, {kWidgetSize, kWidgetSize}, {-130, -330});
  // Fully transparent, yet it is the surface that catches the taps for the button, since the
  // medal, the icon and the pill all let them through.
  streak->gameObject().AddComponent<engine::Image>()->color = Color(1, 1, 1, 0);
  streak->gameObject().AddComponent<ObjectID>()->id = "Win Streak Button";
  auto* streakButton = streak->gameObject().AddComponent<engine::Button>();
  auto* streakWidget = streak->gameObject().AddComponent<UIWinStreakButton>();
  streakWidget->button.Reset(streakButton);
  // Both medals fill the same square, and the blue one is the one left showing. The sparkles and
  // the pill are made after them so that they draw on top.
  streakWidget->winNoReached.Reset(Medal(world, streak->gameObject(), "Frame", "medal_blue", "trophy"));
  streakWidget->winReached.Reset(Medal(world, streak->gameObject(), "FrameReached", "medal_gold", "trophy"));
  streakWidget->winReached->gameObject().SetActive(false);
  streakWidget->sparkles.Reset(Sparkles(world, streak->gameObject()));
  streakWidget->sparkles->SetActive(false);
  // The pill hangs on the widget and not on a frame, so the count stays visible whichever medal is
  // shown.
  streakWidget->numbers.Reset(Pill(world, streak->gameObject(), "0/3"));
  streakWidget->modal.Reset(streakModal);
  streakWidget->onboarding = Asset<Onboarding>(world, "WinStreak");
  // The win that flies in after a won stage starts over the character.
  engine::Image* flying = Picture(world, homeScreen, "WinStreakIcon", "trophy", {150, 150}, {0, 260});
  // A child of the home screen and not of the widget, because it starts near the middle of the
  // screen. The widget and the streak tutorial share this one icon.
  flying->gameObject().SetActive(false);
  streakWidget->winIconCount.Reset(&flying->rectTransform());

  // The hire button under it: the offer, or the stages a hired helper has left.
  engine::RectTransform* hire =
      ShopUi::Child(world, homeScreen, "RentAHelper", {1, 1}, {kWidgetSize, kWidgetSize}, {-130, -570});
  auto* hireWidget = hire->gameObject().AddComponent<UIRentAHelperButton>();
  engine::RectTransform* offerFrame = Medal(world, hire->gameObject(), "Offer", "medal_purple", "helper_hire");
  // The caption takes the place where the hired frame has its pill. Each belongs to its own frame,
  // so swapping the frames swaps the caption for the count.
  Outlined(ShopUi::Label(world, offerFrame->gameObject(), "Label", "HIRE", 38, ShopUi::kWhite, {150, 50}, {0, -78}));
  engine::RectTransform* hiredFrame = Medal(world, hire->gameObject(), "Hired", "medal_green", "helper");
  hireWidget->numbers.Reset(Pill(world, hiredFrame->gameObject(), "0x"));
  hiredFrame->gameObject().SetActive(false);
  hireWidget->hiredNoPurchased.Reset(offerFrame);
  hireWidget->hiredPurchased.Reset(hiredFrame);
  // A separate layer made after both frames, so it lies over them and the whole square can be
  // pressed in either state.
  engine::RectTransform* press = ShopUi::Fill(world, hire->gameObject(), "Button");
  press->gameObject().AddComponent<engine::Image>()->color = Color(1, 1, 1, 0);
  press->gameObject().AddComponent<ObjectID>()->id = "Rent A Helper Button";
  hireWidget->button.Reset(press->gameObject().AddComponent<engine::Button>());
  // Centred 70 units out and 76 wide, the badge reaches 108 from the middle, 8 past the widget's
  // edge of 100.
  engine::Image* advert = Picture(world, press->gameObject(), "AdIcon", "advert_badge", {76, 76}, {70, 70});
  hireWidget->adIcon.Reset(&advert->gameObject());
  hireWidget->modal.Reset(hireModal);
  hireWidget->onboarding = Asset<Onboarding>(world, "RentAHelper");

  // The tutorials that introduce both; they point with the tutorials' layer's hand. Made after the
  // widgets, they hear the menu's load after them.
  GameObject* tutorials = world.CreateGameObject("HelperTutorials");
  auto* streakTutorial = tutorials->AddComponent<WinStreakOnboarding>();
  streakTutorial->levelTutorial = 5;
  streakTutorial->millisecondsToPopupButton = 300;
  streakTutorial->uIWinStreak.Reset(streakWidget);
  streakTutorial->uIWinStreakModal.Reset(streakModal);
  streakTutorial->winStreakButton.Reset(streakButton);
  streakTutorial->winStreakIconCount.Reset(&flying->rectTransform());
  // Each tutorial blocks the other two buttons of this group and leaves out the one it teaches.
  // hireWidget->button has to be set by now, as the list takes the reference it holds at this
  // moment.
  streakTutorial->buttonsToBLock = {menu.btnNOAds, hireWidget->button};
  auto* hireTutorial = tutorials->AddComponent<RentAHelperOnboarding>();
  hireTutorial->levelTutorial = 7;
  hireTutorial->millisecondsToPopupButton = 300;
  hireTutorial->uIRentAHelper.Reset(hireWidget);
  hireTutorial->rentAHelperButton = hireWidget->button;
  hireTutorial->recruitButton.Reset(recruit);
  hireTutorial->buttonsToBLock = {menu.btnNOAds, engine::Ref<engine::Button>(streakButton)};
}

}  // namespace game

// The tutorials' layer of a scene, as the template "Onboarding": the blocker that catches every
// tap while a tutorial runs, the pointing hand, the feature announcement and the controller. Which
// tutorials and features a scene has is data: assets/templates/Onboarding.json.
#include "engine/core/GameObject.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/onboarding/ClickThroughPanel.hpp"
#include "game/screens/onboarding/OnboardingController.hpp"
#include "game/screens/onboarding/UIFeatureUnlockItem.hpp"
#include "game/screens/onboarding/UIFeatureUnlockPopup.hpp"
#include "game/toolkit/ids/ObjectID.hpp"

namespace game {

namespace {

// Adds a child with its own RectTransform under the parent and returns that rect, so a caller
// reaches the new object through gameObject() to add more to it. Only position and size are set;
// anchors and pivot stay at the component's defaults, and the offset counts from there.
engine::RectTransform* Box(engine::TemplateBuilder& b, engine::GameObject& parent, const char* name, engine::Vector2 at,
                           engine::Vector2 size) {
  engine::GameObject* g = b.CreateChild(parent, name);
  auto* r = g->AddComponent<engine::RectTransform>();
  r->anchoredPosition = at;
  r->sizeDelta = size;
  return r;
}

// A bold line of text, 620 wide and centred on x 0 of its anchor. The box height follows the font:
// size 56 gives 84 units. The text itself is left unset, for the caller or the feature item to
// fill.
engine::Text* Words(engine::TemplateBuilder& b, engine::GameObject& parent, const char* name, float y, float size,
                    engine::Color color) {
  engine::GameObject& g = Box(b, parent, name, {0, y}, {620, size * 1.5f})->gameObject();
  auto* t = g.AddComponent<engine::Text>();
  t->fontSize = size;
  t->color = color;
  t->fontStyle = engine::FontStyle::Bold;
  return t;
}

// Sibling order matters here: the blocker is made first, so it lies under the announcement and the
// hand.
engine::GameObject* BuildOnboarding(engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("Onboarding");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 80;
  root->AddComponent<engine::CanvasScaler>();

  engine::GameObject* blocker = b.CreateChild(*root, "Blocker");
  blocker->AddComponent<engine::RectTransform>()->Stretch();
  auto* blockerImage = blocker->AddComponent<engine::Image>();
  // With alpha 0 the blocker shows nothing, and it lets taps through until its raycastTarget is
  // switched on. The controller gets this very image as panelBlocker.
  blockerImage->color = engine::Color(0, 0, 0, 0);
  blockerImage->raycastTarget = false;
  blocker->AddComponent<ObjectID>()->id = "Onboarding Blocker";
  blocker->AddComponent<ClickThroughPanel>();

  // The announcement of a new feature: a card that then flies to the feature's button.
  engine::GameObject* announce = b.CreateChild(*root, "FeatureUnlock");
  announce->AddComponent<engine::RectTransform>()->Stretch();
  auto* feature = announce->AddComponent<UIFeatureUnlockItem>();
  engine::GameObject& card = Box(b, *announce, "Card", {0, 120}, {700, 420})->gameObject();
  auto* cardImage = card.AddComponent<engine::Image>();
  cardImage->sprite = "popup_frame";
  cardImage->type = engine::ImageType::Sliced;
  feature->titleFeature.Reset(Words(b, card, "Title", 165, 56, engine::Color(1, 1, 1, 1)));
  // Stands until SetTitle brings a text that is not empty.
  feature->titleFeature->text = "NEW!";
  auto* icon = Box(b, card, "Icon", {0, 10}, {170, 170})->gameObject().AddComponent<engine::Image>();
  icon->sprite = "lock";
  feature->iconsFeature.emplace_back(icon);
  feature->nameFeature.Reset(Words(b, card, "Name", -140, 50, engine::Color(0.118f, 0.141f, 0.2f, 1)));
  feature->origin.Reset(&card);
  // The marker is a bare rect without a graphic, so it is never seen. Left where it is built, the
  // card flies from y 120 down to y -700; SetDestiny moves it onto a real button.
  feature->destiny.Reset(&Box(b, *announce, "Destiny", {0, -700}, {10, 10})->gameObject());
  // Stays inactive until the popup has filled it in, since activating the item is what starts its
  // flight.
  announce->SetActive(false);

  engine::GameObject& hand = Box(b, *root, "Hand", {0, 0}, {150, 150})->gameObject();
  auto* handImage = hand.AddComponent<engine::Image>();
  handImage->sprite = "hand";
  // The hand lies over the button it points at, so it must not catch the tap meant for that
  // button.
  handImage->raycastTarget = false;
  hand.AddComponent<ObjectID>()->id = "Onboarding Hand";
  hand.SetActive(false);

  auto* popup = root->AddComponent<UIFeatureUnlockPopup>();
  popup->featureItem.Reset(feature);
  auto* controller = root->AddComponent<OnboardingController>();
  controller->panelBlocker.Reset(blockerImage);
  controller->uIFeatureUnlockPopup.Reset(popup);
  return root;
}

}  // namespace

COILFIRE_REGISTER_TEMPLATE("Onboarding", BuildOnboarding);

}  // namespace game

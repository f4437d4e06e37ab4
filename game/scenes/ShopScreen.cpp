/*
 * Builds the shop: a hidden screen with a scrolling column, and the templates of the sections and
 * cards that fill it. The templates are registered by name while globals are initialised. Build
 * makes the screen first and then a StoreManager, which receives the column, the scroll and a way
 * to show popups before it is activated. Open, Close, Root and IsOpen find the screen again
 * through a small component on the manager's object, so the state belongs to the world and not to
 * a global. Cards with several looks switch between them by key or by objects the ladder component
 * toggles.
 */
#include "game/scenes/ShopScreen.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/notifications/Notifications.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/screens/popups/PopupManager.hpp"
#include "game/store/shop/ItemTimeOffer.hpp"
#include "game/store/shop/ShopUi.hpp"
#include "game/store/shop/StoreManager.hpp"
#include "game/store/shop/StoreSubItemViewer.hpp"
#include "game/store/shop/UIChainedReward.hpp"
#include "game/toolkit/ui/KeyEventTrigger.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TemplateBuilder;
using engine::Vector2;

// With the column's side padding of 40 on each side this makes 1080 units.
constexpr float kSectionWidth = 1000;
const Color kBackdrop{0.10f, 0.16f, 0.28f, 1};
const Color kBand{0.98f, 0.54f, 0.16f, 1};  // the shop's orange

// Keeps the screen, hidden or shown, for the menu's button; it lives on the manager's object.
class ShopScreenRoot : public engine::Behaviour {
 public:
  // The screen starts inactive, so it is looked up through this handle on an object that Build
  // leaves active.
  engine::Ref<GameObject> root;
  // The component just stores a handle and has no work to do each frame.
  bool WantsUpdate() const override { return false; }
};

// Gives null both when no shop was built in this world and when its screen has been destroyed, so
// callers need a single test.
GameObject* ScreenRoot(engine::World& world) {
  ShopScreenRoot* holder = world.FirstLive<ShopScreenRoot>();
  return holder ? holder->root.Get() : nullptr;
}

// Escape leaves the shop: back to the menu's home tab, or closed where it stands alone.
class ShopBackKey : public engine::Behaviour {
 public:
  void Update() override {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // The object can be active while its canvas is switched off. Escape is then not meant for the
    // shop and is ignored. An object with no canvas at all passes this test.
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>(); canvas && !canvas->enabled()) return;
    // With a navigation bar present the tab change is left to the bar, so the bar and the screen
    // stay in step. Without one the screen is simply deactivated.
    if (UINavigationBar* bar = world().FirstLive<UINavigationBar>())
      bar->UpdateScreen(MenuTab::Home);
    else
      ShopScreen::Close(world());
  }
};

// Because the rectangle is stretched, size is added to the parent's size: {-40, -130} means 40
// narrower and 130 shorter than the parent.
engine::RectTransform* Stretched(engine::World& world, GameObject& parent, const char* name, Vector2 size,
                                 Vector2 position) {
  engine::RectTransform* r = ShopUi::Fill(world, parent, name);
  r->sizeDelta = size;
  r->anchoredPosition = position;
  return r;
}

// A section: a cream panel with its title on an orange band, and the row its entries go in.
GameObject* Section(TemplateBuilder& b, const char* name, const std::string& title, float height,
                    engine::RectTransform** rowOut = nullptr) {
  // The common body of the shop's sections. The child names "Band" and "Content" matter: BandNote
  // and the limited offer look up "Band" by name.
  engine::World& w = b.world();
  GameObject* root = b.CreateRoot(name);
  root->AddComponent<engine::RectTransform>()->sizeDelta = {kSectionWidth, height};
  auto* element = root->AddComponent<engine::LayoutElement>();
  // The layout element states the same size as the rectangle, so that the column reserves the
  // section's full height.
  element->preferredHeight = height;
  element->preferredWidth = kSectionWidth;
  ShopUi::Sprite(*root, "panel", true, ShopUi::kCream);
  engine::RectTransform* band = ShopUi::Child(w, *root, "Band", {0.5f, 1}, {kSectionWidth - 40, 76}, {0, -52});
  ShopUi::Sprite(band->gameObject(), "bar_fill", true, kBand);
  engine::Text* label =
      ShopUi::Label(w, band->gameObject(), "Title", title, 44, ShopUi::kWhite, {kSectionWidth - 80, 64}, {0, 2});
  label->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  // In a section 420 high the row is 290 high and starts 120 below the top. The band ends at 52 +
  // 38 = 90, which leaves 30 between them.
  engine::RectTransform* row = Stretched(w, *root, "Content", {-40, -130}, {0, -55});
  auto* layout = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 24;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  // The row places its entries side by side but does not stretch or resize them, so the cards keep
  // the sizes their templates give them.
  layout->childForceExpandWidth = false;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  // Tells the store where the section's entries belong: in the row, not directly under the panel.
  root->AddComponent<UIParentStoreItem>()->content.Reset(&row->gameObject());
  // Optional result for a caller that has to move or resize the row, as the gem ladder does.
  if (rowOut) *rowOut = row;
  return root;
}

// A band label on the right of a section's title: the countdowns.
engine::Text* BandNote(TemplateBuilder& b, GameObject& section) {
  engine::World& w = b.world();
  // A section without a band gets the note directly on its panel.
  GameObject* band = section.transform().Find("Band") ? &section.transform().Find("Band")->gameObject() : &section;
  // The box spans 180 to 480 from the band's centre. The band is 960 wide, so right-aligned text
  // ends at its edge.
  engine::Text* t = ShopUi::Label(w, *band, "Note", "", 30, ShopUi::kWhite, {300, 50}, {330, 0});
  t->alignment = engine::TextAnchor::MiddleRight;
  t->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  return t;
}

// The part common to the shop cards: root, frame, view component and title. The title follows the
// card's size: for 300 by 380 it is 270 wide with its centre 146 above the middle.
StoreSubItemViewer* CardBase(TemplateBuilder& b, const char* name, Vector2 size, const char* frame) {
  GameObject* root = b.CreateRoot(name);
  root->AddComponent<engine::RectTransform>()->sizeDelta = size;
  ShopUi::Sprite(*root, frame, true);
  auto* view = root->AddComponent<StoreSubItemViewer>();
  view->title.Reset(
      ShopUi::Label(b.world(), *root, "Title", "", 38, ShopUi::kNavy, {size.x - 30, 50}, {0, size.y / 2 - 44}));
  return view;
}

// A pack for coins, gems or money: its picture, the amount and the price on the button.
GameObject* Card(TemplateBuilder& b) {
  // The layout fills the card closely: the button's lower edge is at -138 - 48 = -186 and the card
  // ends at -190.
  engine::World& w = b.world();
  StoreSubItemViewer* view = CardBase(b, "ShopCard", {300, 380}, "card_back");
  GameObject& root = view->gameObject();
  GameObject& icon = ShopUi::Child(w, root, "Icon", {0.5f, 0.5f}, {150, 150}, {0, 40})->gameObject();
  view->iconImage.Reset(ShopUi::Sprite(icon, "", false));
  view->iconImage.Get()->raycastTarget = false;
  view->description.Reset(ShopUi::Label(w, root, "Amount", "", 46, ShopUi::kNavy, {260, 56}, {0, -68}));
  engine::Text* price = nullptr;
  view->btnAcquire.Reset(ShopUi::Button(w, root, "Buy", "button", "", {250, 96}, {0, -138}, &price));
  // Rich text lets the price carry tags when the store writes it.
  price->richText = true;
  view->price.Reset(price);
  return &root;
}

// A free reward paid by adverts: FREE for the window's first claim, WATCH for the next ones,
// the countdown once the day's claims are spent.
GameObject* FreeCard(TemplateBuilder& b) {
  engine::World& w = b.world();
  StoreSubItemViewer* view = CardBase(b, "ShopFreeCard", {460, 380}, "card_back");
  GameObject& root = view->gameObject();
  GameObject& icon = ShopUi::Child(w, root, "Icon", {0.5f, 0.5f}, {120, 120}, {0, 50})->gameObject();
  view->iconImage.Reset(ShopUi::Sprite(icon, "", false));
  view->description.Reset(ShopUi::Label(w, root, "Amount", "", 44, ShopUi::kNavy, {400, 54}, {0, -34}));
  // The view's price slot holds the line under the amount here, because the button's own words are
  // set by the states below.
  view->price.Reset(ShopUi::Label(w, root, "Remaining", "", 26, ShopUi::kNavy, {400, 34}, {0, -78}));
  engine::Text* label = nullptr;
  engine::Button* button = ShopUi::Button(w, root, "Claim", "button", "FREE", {300, 92}, {0, -140}, &label);
  view->btnAcquire.Reset(button);
  auto* look = button->gameObject().GetComponent<engine::Image>();
  GameObject& badge = ShopUi::Child(w, button->gameObject(), "Advert", {0, 0.5f}, {56, 56}, {40, 4})->gameObject();
  ShopUi::Sprite(badge, "advert_badge", false);
  // The countdown fills the button and takes the place of its label. The state closures show one
  // of the two and hide the other.
  GameObject& timer = ShopUi::Fill(w, button->gameObject(), "Timer")->gameObject();
  auto* timerText = timer.AddComponent<engine::Text>();
  timerText->fontSize = 34;
  timerText->fontStyle = engine::FontStyle::Bold;
  timerText->color = ShopUi::kWhite;
  timer.AddComponent<UIStoreRemainingTime>()->txtTime.Reset(timerText);
  GameObject& dot = ShopUi::Child(w, root, "Badge", {1, 1}, {48, 48}, {-18, -18})->gameObject();
  ShopUi::Sprite(dot, "red_dot", false);
  view->notification.Reset(&dot);

  auto* trigger = root.AddComponent<KeyEventTrigger>();
  engine::Ref<engine::Image> lookRef(look);
  engine::Ref<engine::Text> labelRef(label);
  engine::Ref<GameObject> badgeRef(&badge);
  engine::Ref<GameObject> timerRef(&timer);
  // Makes the action for one state. It sets the sprite, label, badge and countdown together, so
  // states can follow one another in any order. The texts are kept as plain pointers, which is
  // fine for string literals but not for a temporary string's characters.
  auto state = [=](const char* sprite, const char* text, bool advert, bool waiting) {
    return [=] {
      if (engine::Image* i = lookRef.Get()) i->sprite = sprite;
      if (engine::Text* t = labelRef.Get()) {
        t->text = text;
        // The label is hidden while waiting, so it cannot lie under the countdown.
        t->gameObject().SetActive(!waiting);
      }
      if (GameObject* g = badgeRef.Get()) g->SetActive(advert);
      if (GameObject* g = timerRef.Get()) g->SetActive(waiting);
    };
  };
  trigger->events["claim"] = state("button", "FREE", false, false);
  trigger->events["rv"] = state("button_advert", "   WATCH", true, false);
  trigger->events["timer"] = state("button_disabled", "", false, true);
  // Run once at build time, because the advert badge and the countdown are created visible.
  // Without it a new card would show them on top of the FREE button.
  trigger->events["claim"]();
  return &root;
}

// A bundle on a wide card: its picture, what it holds and its price.
GameObject* BundleCard(TemplateBuilder& b) {
  engine::World& w = b.world();
  StoreSubItemViewer* view = CardBase(b, "ShopBundleCard", {920, 280}, "frame_legendary");
  GameObject& root = view->gameObject();
  // The base centres the title along the top edge; this card needs it to the right of the picture.
  // The picture spans 40 to 300 from the left edge and the title starts at 330.
  engine::RectTransform* title = root.transform().Find("Title")->gameObject().GetComponent<engine::RectTransform>();
  title->sizeDelta = {560, 56};
  title->anchoredPosition = {150, 90};
  // The size and its upper limit are raised together, so that automatic sizing may use the larger
  // size.
  view->title.Get()->fontSize = view->title.Get()->maxFontSize = 46;
  GameObject& icon = ShopUi::Child(w, root, "Icon", {0, 0.5f}, {260, 200}, {170, 0})->gameObject();
  view->iconImage.Reset(ShopUi::Sprite(icon, "", false));
  view->contents.Reset(ShopUi::Label(w, root, "Contents", "", 32, ShopUi::kNavy, {560, 90}, {150, 10}));
  // Keeps the list of contents at size 32 instead of fitting it to the box.
  view->contents.Get()->autoSize = false;
  engine::Text* price = nullptr;
  view->btnAcquire.Reset(ShopUi::Button(w, root, "Buy", "button", "", {300, 96}, {150, -90}, &price));
  view->price.Reset(price);
  return &root;
}

// One step of the gem ladder: its gems, ticked once claimed.
GameObject* LadderStep(TemplateBuilder& b) {
  engine::World& w = b.world();
  GameObject* root = b.CreateRoot("ShopLadderStep");
  // Five steps of 168 with four gaps of 24 take 936 units, which fits the row's 960. A sixth step
  // would need 1128.
  root->AddComponent<engine::RectTransform>()->sizeDelta = {168, 200};
  ShopUi::Sprite(*root, "card_back", true);
  auto* step = root->AddComponent<UIChainedRewardItem>();
  GameObject& glow = ShopUi::Child(w, *root, "Glow", {0.5f, 0.5f}, {130, 130}, {0, 24})->gameObject();
  // Created before the gem and centred on the same point, so the glow shows behind it.
  step->glowIcon.Reset(ShopUi::Sprite(glow, "star", false, Color(1, 1, 1, 0.45f)));
  GameObject& icon = ShopUi::Child(w, *root, "Icon", {0.5f, 0.5f}, {90, 90}, {0, 24})->gameObject();
  step->icon.Reset(ShopUi::Sprite(icon, "gem", false));
  step->itemText.Reset(ShopUi::Label(w, *root, "Amount", "", 44, ShopUi::kNavy, {150, 54}, {0, -58}));
  // The overlay covers the complete step and carries the tick as its child, so switching
  // purchasedOverlay shows or hides both.
  GameObject& done = ShopUi::Fill(w, *root, "Claimed")->gameObject();
  ShopUi::Sprite(done, "dim", true, Color(1, 1, 1, 0.6f));
  GameObject& tick = ShopUi::Child(w, done, "Check", {0.5f, 0.5f}, {96, 96}, {0, 10})->gameObject();
  ShopUi::Sprite(tick, "check", false);
  step->purchasedOverlay.Reset(&done);
  return root;
}

// The gem ladder's section: the steps in a row and one claim button with its three looks.
GameObject* LadderSection(TemplateBuilder& b) {
  engine::World& w = b.world();
  engine::RectTransform* row = nullptr;
  GameObject* root = Section(b, "ShopSectionLadder", "DAILY GEMS", 520, &row);
  // Shortens the row to 260 and lifts it by 10 to make room for the claim button. The row's lower
  // edge is then 140 above the section's bottom, and the button ends at 130.
  row->sizeDelta = {-40, -260};
  row->anchoredPosition = {0, 10};
  auto* ladder = root->AddComponent<UIChainedReward>();
  // One entry for each step. The two sprite lists below have five entries as well; keep the three
  // lengths equal when adding a step.
  ladder->itemsAmount = {5, 10, 15, 25, 40};
  ladder->sprites.assign(5, "gem");
  ladder->glowSprites.assign(5, "star");
  ladder->chainedRewardItemPrefab = engine::TemplateRef("ShopLadderStep");
  ladder->parentItems.Reset(&row->gameObject());
  ladder->notificationClaimGems =
      engine::AssetRef<NotificationSO>(engine::Resources::Load<NotificationSO>("ClaimGems"));

  GameObject& button = ShopUi::Child(w, *root, "Claim", {0.5f, 0}, {420, 100}, {0, 80})->gameObject();
  // The button itself is invisible and only supplies the hit area. The looks drawn over it ignore
  // the pointer, so the same button takes the tap in whichever look is shown.
  button.AddComponent<engine::Image>()->color = Color(1, 1, 1, 0);
  ladder->btnAcquire.Reset(button.AddComponent<engine::Button>());
  // Each look fills the button, so the three lie on top of each other and all start visible. The
  // ladder has to leave just one of them on.
  auto look = [&](const char* name, const char* sprite, const char* text) {
    GameObject& g = ShopUi::Fill(w, button, name)->gameObject();
    ShopUi::Sprite(g, sprite, true)->raycastTarget = false;
    engine::Text* t = ShopUi::Label(w, g, "Label", text, 40, ShopUi::kWhite, {400, 80}, {0, 4});
    t->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
    return std::pair(&g, t);
  };
  auto [free, freeText] = look("Free", "button", "CLAIM FREE");
  auto [freeRV, rvText] = look("FreeRV", "button_advert", "   WATCH & CLAIM");
  // A child of the advert look, so the badge comes and goes with it.
  GameObject& badge = ShopUi::Child(w, *freeRV, "Advert", {0, 0.5f}, {56, 56}, {44, 4})->gameObject();
  ShopUi::Sprite(badge, "advert_badge", false);
  auto [freeIn, waitText] = look("FreeIn", "button_disabled", "");
  ladder->free.Reset(free);
  ladder->freeRV.Reset(freeRV);
  ladder->freeIn.Reset(freeIn);
  ladder->remaining.Reset(waitText);
  (void)freeText;
  (void)rvText;
  // Attached to the button and not to a look, so the dot can be switched independently of them.
  GameObject& dot = ShopUi::Child(w, button, "Badge", {1, 1}, {48, 48}, {-10, -10})->gameObject();
  ShopUi::Sprite(dot, "red_dot", false);
  ladder->notification.Reset(&dot);
  return root;
}

// The constant exists for its initialiser, which registers the templates. The names are how other
// code asks for them, so a rename must be made on both sides.
const bool templates = [] {
  using engine::TemplateRegistry;
  TemplateRegistry::RegisterGlobal("ShopCard", Card);
  TemplateRegistry::RegisterGlobal("ShopFreeCard", FreeCard);
  TemplateRegistry::RegisterGlobal("ShopBundleCard", BundleCard);
  TemplateRegistry::RegisterGlobal("ShopLadderStep", LadderStep);
  TemplateRegistry::RegisterGlobal("ShopSectionLadder", LadderSection);
  // Section takes a name, a title and a height besides the builder, so a small lambda supplies
  // them.
  TemplateRegistry::RegisterGlobal(
      "ShopSectionStarter", [](TemplateBuilder& b) { return Section(b, "ShopSectionStarter", "STARTER PACK", 420); });
  TemplateRegistry::RegisterGlobal("ShopSectionStarterGun", [](TemplateBuilder& b) {
    return Section(b, "ShopSectionStarterGun", "STARTER PACK WITH GUN", 420);
  });
  TemplateRegistry::RegisterGlobal("ShopSectionNoAds",
                                   [](TemplateBuilder& b) { return Section(b, "ShopSectionNoAds", "NO ADS", 420); });
  TemplateRegistry::RegisterGlobal("ShopSectionBazookaNoAds", [](TemplateBuilder& b) {
    GameObject* root = Section(b, "ShopSectionBazookaNoAds", "LIMITED OFFER", 420);
    // The offer runs for 48 hours, and its time left is written to the note on the band. BandNote
    // relies on the band that Section has just made.
    auto* offer = root->AddComponent<ItemTimeOffer>();
    offer->key = "offer_time_bazooka_noads";
    offer->offerHoursAmount = 48;
    offer->txtTimeLeft.Reset(BandNote(b, *root));
    // Recolours the orange band to set the offer apart from the regular sections. The lookup is
    // not tested, so the band must keep its name.
    root->transform().Find("Band")->gameObject().GetComponent<engine::Image>()->color = Color(0.65f, 0.36f, 0.94f, 1);
    return root;
  });
  TemplateRegistry::RegisterGlobal("ShopSectionFree", [](TemplateBuilder& b) {
    // A height of 520 leaves a row of 390, enough for cards 380 high. The 420 sections leave 290,
    // enough for the 280 of a bundle card.
    GameObject* root = Section(b, "ShopSectionFree", "FREE REWARDS", 520);
    // A second countdown, for the section as a whole; the free cards have their own on the button.
    root->AddComponent<UIStoreRemainingTime>()->txtTime.Reset(BandNote(b, *root));
    return root;
  });
  TemplateRegistry::RegisterGlobal("ShopSectionCoins",
                                   [](TemplateBuilder& b) { return Section(b, "ShopSectionCoins", "COINS", 520); });
  TemplateRegistry::RegisterGlobal("ShopSectionGems",
                                   [](TemplateBuilder& b) { return Section(b, "ShopSectionGems", "GEMS", 520); });
  return true;
}();

}  // namespace

// Creates the screen, closed, and the manager that fills it, and returns the manager. Call it
// before Open, Close or IsOpen, which have nothing to act on until then.
StoreManager* ShopScreen::Build(engine::World& world) {
  (void)templates;
  GameObject* root = world.CreateGameObject(ROOT_NAME);
  // Deactivated before the components are added, so the shop stays out of sight while it is being
  // built and until it is opened.
  root->SetActive(false);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 20;  // over the menu, under the counters, settings and popups
  root->AddComponent<engine::CanvasScaler>();
  root->AddComponent<ShopBackKey>();
  // Everything stands on one rectangle, which the menu's tab bar slides.
  GameObject& screen = ShopUi::Fill(world, *root, SCREEN_NAME)->gameObject();
  // The first child of the screen, so everything added later is drawn over it.
  GameObject& back = ShopUi::Fill(world, screen, "Backdrop")->gameObject();
  back.AddComponent<engine::Image>()->color = kBackdrop;

  ShopUi::Label(world, screen, "Title", "SHOP", 72, ShopUi::kWhite, {400, 100}, {0, 860})
      ->gameObject()
      .AddComponent<engine::Outline>()
      ->effectColor = ShopUi::kNavy;

  // The scroll between the header (counters and title) and the menu's tab bar.
  engine::RectTransform* view = Stretched(world, screen, "Scroll", {0, -420}, {0, -40});
  view->gameObject().AddComponent<engine::Image>()->color = Color(1, 1, 1, 0);
  view->gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  engine::GameObject* contentObject = world.CreateGameObject("Content", &view->transform());
  auto* content = contentObject->AddComponent<engine::RectTransform>();
  // Fixed to the view's top edge with the pivot there too, so the column grows downwards as
  // sections are added.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  auto* column = contentObject->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 36;
  column->padding = {40, 40, 20, 40};
  column->childAlignment = engine::TextAnchor::UpperCenter;
  // Sections keep their own width of 1000 and are centred in the column.
  column->childControlWidth = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  // Sets the content's height to the sum the column asks for. Without it the height would stay at
  // zero and the scroll would have no length to move through.
  contentObject->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content.Reset(content);
  scroll->viewport.Reset(view);

  GameObject* managerObject = world.CreateGameObject("StoreManager");
  // The manager is kept inactive until its references are in place, so that it does not start with
  // an empty column or scroll.
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<StoreManager>();
  manager->SetDontDestroyOnLoad(false);  // one per menu scene
  manager->contentStore.Reset(contentObject);
  manager->scrollView.Reset(scroll);
  manager->rectTransform.Reset(content);
  manager->notificationClaimCoins =
      engine::AssetRef<NotificationSO>(engine::Resources::Load<NotificationSO>("ClaimCoins"));
  // The manager is given a function for its popups. The lambda captures nothing, so it can be kept
  // for as long as the manager lives.
  manager->showPopup = [](const std::string& popupTemplate, const std::string& msg, const std::string& title) {
    PopupManager::ShowSimple(popupTemplate, msg, title);
  };
  managerObject->AddComponent<ShopScreenRoot>()->root.Reset(root);
  // Activation comes last, after the fields and the holder of the screen are set.
  managerObject->SetActive(true);
  return manager;
}

// Does nothing in a world without a shop, so callers need not check first. Close behaves the same
// way.
void ShopScreen::Open(engine::World& world) {
  if (GameObject* root = ScreenRoot(world)) root->SetActive(true);
}

void ShopScreen::Close(engine::World& world) {
  if (GameObject* root = ScreenRoot(world)) root->SetActive(false);
}

GameObject* ShopScreen::Root(engine::World& world) { return ScreenRoot(world); }

// Reports the root object's own active flag. A shop whose canvas is merely disabled still counts
// as open here, while the Escape handling treats it as out of view.
bool ShopScreen::IsOpen(engine::World& world) {
  GameObject* root = ScreenRoot(world);
  return root && root->activeSelf();
}

}  // namespace game

/*
 * Runs the advert service's clock and mirrors the advert it reports onto a panel. Each frame
 * Update moves the service on and Refresh then asks it for the current advert, so the screen holds
 * no advert state of its own; Close tells the service and refreshes in the same way. Build makes
 * the object tree once and fills the references, which Refresh tests before each use.
 */
#include "game/store/adverts/AdvertScreen.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/Services.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(AdvertScreen, engine::Behaviour);

void AdvertScreen::Update() {
  // The service moves first, so an advert whose countdown runs out in this frame is drawn as
  // finished in the same frame.
  services::Services::Adverts().Advance(engine::Time::deltaTime());
  Refresh();
}

void AdvertScreen::Close() {
  services::Services::Adverts().Close();
  Refresh();
}

void AdvertScreen::Refresh() {
  // Asked for again on each call and never stored, since Advance and Close can both change the
  // answer. Null means no advert: the panel goes off and the texts are left alone.
  const services::ShownAdvert* shown = services::Services::Adverts().Current();
  if (engine::GameObject* p = panel.Get()) {
    // Only the child panel is switched. The root that carries this component stays active, so
    // Update goes on running and can bring the panel back.
    if (p->activeSelf() != (shown != nullptr)) p->SetActive(shown != nullptr);
  }
  if (!shown) return;
  const bool rewarded = shown->kind == services::AdvertKind::Rewarded;
  if (engine::Text* t = txtTitle.Get()) t->text = rewarded ? "REWARDED ADVERT" : "ADVERT";
  if (engine::Text* t = txtCountdown.Get()) {
    // Rounded up so that 0 is not shown while time remains: 4.2 seconds left reads 5, and 0.3
    // reads 1.
    const int left = static_cast<int>(std::ceil(shown->Remaining()));
    t->text = shown->Finished() ? (rewarded ? "Reward earned" : "Thanks for watching")
                                : (rewarded ? "Reward in " : "Close in ") + std::to_string(left);
  }
  // An interstitial closes once its countdown is over; a rewarded one at any time, early without its reward.
  const bool closable = rewarded || shown->Finished();
  if (engine::GameObject* b = btnClose.Get()) {
    if (b->activeSelf() != closable) b->SetActive(closable);
  }
  // SKIP can be seen only on a rewarded advert, because an interstitial's button stays hidden
  // until the advert has finished.
  if (engine::Text* t = txtClose.Get()) t->text = shown->Finished() ? "CLOSE" : "SKIP";
}

namespace {
// Adds a white line of text as wide as its parent, centred `y` units from the parent's middle. The
// anchors span the width, so a sizeDelta of 0 adds nothing to it; the height follows the font, so
// size 40 gives 64 units.
engine::Text* AddText(engine::World& world, engine::GameObject* parent, const char* name, float size, float y) {
  engine::GameObject* g = world.CreateGameObject(name, &parent->transform());
  auto* r = g->AddComponent<engine::RectTransform>();
  r->anchorMin = {0, 0.5f};
  r->anchorMax = {1, 0.5f};
  r->anchoredPosition = {0, y};
  r->sizeDelta = {0, size * 1.6f};
  auto* t = g->AddComponent<engine::Text>();
  t->fontSize = size;
  t->color = engine::Color(1, 1, 1, 1);
  return t;
}
}  // namespace

AdvertScreen* AdvertScreen::Build(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("AdvertScreen");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 900;  // over every screen, under the scene curtain
  root->AddComponent<engine::CanvasScaler>();
  auto* screen = root->AddComponent<AdvertScreen>();

  engine::GameObject* panel = world.CreateGameObject("Panel", &root->transform());
  panel->AddComponent<engine::RectTransform>()->Stretch();
  panel->AddComponent<engine::Image>()->color = engine::Color(0.05f, 0.05f, 0.07f, 0.97f);
  screen->panel.Reset(panel);

  engine::GameObject* film = world.CreateGameObject("Film", &panel->transform());
  auto* fr = film->AddComponent<engine::RectTransform>();
  fr->anchorMin = fr->anchorMax = {0.5f, 0.5f};
  fr->sizeDelta = {560, 560};
  fr->anchoredPosition = {0, 120};
  film->AddComponent<engine::Image>()->color = engine::Color(0.85f, 0.45f, 0.15f, 1);
  screen->txtTitle.Reset(AddText(world, film, "Title", 52, 60));
  AddText(world, film, "Tagline", 30, -30)->text = "Your game could be here";

  screen->txtCountdown.Reset(AddText(world, panel, "Countdown", 40, -260));

  engine::GameObject* close = world.CreateGameObject("Close", &panel->transform());
  auto* cr = close->AddComponent<engine::RectTransform>();
  // Anchor and pivot are both the top right corner, so the offset of -30, -30 is the gap between
  // the button's corner and the panel's.
  cr->anchorMin = cr->anchorMax = {1, 1};
  cr->pivot = {1, 1};
  cr->sizeDelta = {200, 90};
  cr->anchoredPosition = {-30, -30};
  close->AddComponent<engine::Image>()->color = engine::Color(0.25f, 0.25f, 0.3f, 1);
  close->AddComponent<engine::Button>()->onClick.Add([screen] { screen->Close(); });
  engine::Text* label = AddText(world, close, "Label", 36, 0);
  // Replaces the strip layout that AddText set, so the label fills the whole button.
  label->gameObject().GetComponent<engine::RectTransform>()->Stretch();
  screen->txtClose.Reset(label);
  screen->btnClose.Reset(close);

  // Hidden until Refresh finds an advert.
  panel->SetActive(false);
  world.DontDestroyOnLoad(root);
  return screen;
}

}  // namespace game

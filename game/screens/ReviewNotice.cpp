/*
 * Mirrors the review service's current notice in a band at the top of the screen. Each frame
 * Update moves the service on by the frame time, asks what it shows now, and matches the panel and
 * its text to the answer. Build makes the objects and sets the two references Update reads.
 */
#include "game/screens/ReviewNotice.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "services/Services.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ReviewNotice, engine::Behaviour);

void ReviewNotice::Update() {
  services::IReviewService& review = services::Services::Review();
  review.Advance(engine::Time::deltaTime());
  const services::ShownReviewNotice* shown = review.Current();
  // Switches the panel only when its state differs from what is wanted, so a steady notice causes
  // no repeated SetActive calls.
  if (engine::GameObject* p = panel.Get(); p && p->activeSelf() != (shown != nullptr)) p->SetActive(shown != nullptr);
  if (engine::Text* t = txtNotice.Get(); t && shown) t->text = shown->text;
}

ReviewNotice* ReviewNotice::Build(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("ReviewNotice");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 890;  // over every screen, under the advert on show
  root->AddComponent<engine::CanvasScaler>();
  auto* notice = root->AddComponent<ReviewNotice>();

  engine::GameObject* panel = world.CreateGameObject("Panel", &root->transform());
  auto* r = panel->AddComponent<engine::RectTransform>();
  // Anchor and pivot are both top centre, so the band spans from 60 to 190 units below the top
  // edge.
  r->anchorMin = r->anchorMax = {0.5f, 1};
  r->pivot = {0.5f, 1};
  r->sizeDelta = {900, 130};
  r->anchoredPosition = {0, -60};
  auto* band = panel->AddComponent<engine::Image>();
  band->sprite = "panel_dark";
  band->type = engine::ImageType::Sliced;
  band->raycastTarget = false;  // a notice: the game goes on under it
  notice->panel.Reset(panel);

  engine::GameObject* label = world.CreateGameObject("Text", &panel->transform());
  label->AddComponent<engine::RectTransform>()->Stretch();
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 40;
  text->fontStyle = engine::FontStyle::Bold;
  text->color = engine::Color(1, 1, 1, 1);
  notice->txtNotice.Reset(text);

  // Only the panel is hidden: the component sits on the root, which must stay active for Update to
  // bring the panel back.
  panel->SetActive(false);
  world.DontDestroyOnLoad(root);
  return notice;
}

}  // namespace game

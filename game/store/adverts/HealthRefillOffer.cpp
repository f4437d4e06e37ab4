/*
 * Turns the player's revive offer into a timed button and the button into a rewarded advert. The
 * event calls ShowOffer, Update counts the time down and hides the button at zero, and Refill
 * pauses the run and hands two callbacks to MonetizationSystem: one heals, the other resumes.
 * Whether an offer is open is read from the button's active flag, so showing and hiding must go
 * through ShowOffer and Hide to keep it in step with the time left.
 */
#include "game/store/adverts/HealthRefillOffer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/stage/GameManager.hpp"
#include "game/store/adverts/MonetizationSystem.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(HealthRefillOffer, engine::Behaviour);

void HealthRefillOffer::OnEnable() { ListenWhileEnabled(PlayerHealth::OnReviveOffer(), &HealthRefillOffer::ShowOffer); }

bool HealthRefillOffer::Shown() const {
  const engine::GameObject* b = btnRefill.Get();
  return b && b->activeSelf();
}

void HealthRefillOffer::ShowOffer(float seconds) {
  // A new offer replaces the time left and does not add to it: 5 seconds offered with 2 still to
  // go leaves 5.
  left_ = seconds;
  if (engine::GameObject* b = btnRefill.Get()) b->SetActive(true);
}

void HealthRefillOffer::Hide() {
  left_ = 0;
  if (engine::GameObject* b = btnRefill.Get()) b->SetActive(false);
}

void HealthRefillOffer::Update() {
  // The offer's time stands still while the game is paused.
  if (!Shown() || GameManager::IsPaused()) return;
  left_ -= engine::Time::deltaTime();
  if (left_ <= 0) Hide();
}

void HealthRefillOffer::Refill() {
  if (!Shown()) return;
  // Tested before anything else happens, so with no advert ready no start is reported and the run
  // is not paused.
  if (!MonetizationSystem::HasRV()) return;
  CustomEventsAdapt::RewardedAdStart(PlacementName(RVPlacement::RV_HealthRecover));
  GameManager* gm = GameManager::Instance();
  // Paused before the show, so that the resume in the closing callback always comes after the
  // pause it undoes.
  if (gm) gm->PauseGame();
  const bool shown = MonetizationSystem::ShowRV(
      RVPlacement::RV_HealthRecover,
      [] {
        AnalyticsService::RewardVideoCollect(PlacementName(RVPlacement::RV_HealthRecover), 0);
        // The callbacks capture nothing and look their objects up when they run, so a player or
        // manager that has gone by then is simply skipped.
        if (PlayerHealth* health = engine::World::Current().FindObjectOfType<PlayerHealth>()) health->HealRV();
        CustomEventsAdapt::RewardedAdComplete(PlacementName(RVPlacement::RV_HealthRecover));
      },
      [] {
        if (GameManager* g = GameManager::Instance()) g->ReturnGame();
      });
  // Once the advert is up the offer is used, and resuming is left to the closing callback. If the
  // show is refused the run resumes here, and the button stays for the rest of its time.
  if (shown) {
    Hide();
  } else if (gm) {
    gm->ReturnGame();
  }
}

HealthRefillOffer* HealthRefillOffer::Build(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("HealthRefillOffer");
  // The root stays inactive until the tree is complete, so the component goes live with btnRefill
  // already set and the button hidden.
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = 40;
  root->AddComponent<engine::CanvasScaler>();
  auto* offer = root->AddComponent<HealthRefillOffer>();
  engine::GameObject* button = world.CreateGameObject("Refill", &root->transform());
  auto* r = button->AddComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = {0.5f, 0.5f};
  r->sizeDelta = {420, 100};
  r->anchoredPosition = {0, 650};
  button->AddComponent<engine::Image>()->color = engine::Color(0.8f, 0.2f, 0.3f, 1);
  button->AddComponent<engine::Button>()->onClick.Add([offer] { offer->Refill(); });
  engine::GameObject* label = world.CreateGameObject("Label", &button->transform());
  label->AddComponent<engine::RectTransform>()->Stretch();
  auto* t = label->AddComponent<engine::Text>();
  t->text = "REFILL HEALTH (AD)";
  t->fontSize = 38;
  t->color = engine::Color(1, 1, 1, 1);
  offer->btnRefill.Reset(button);
  button->SetActive(false);
  root->SetActive(true);
  return offer;
}

}  // namespace game

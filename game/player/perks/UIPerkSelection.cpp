/*
 * Runs the level-up choice from the draw to the pick. Open and Redraw lead to GenerateSkills,
 * which asks PerksService for an offer, keeps the part that fits the cards and fills the buttons;
 * a click or a number key then lands in Pick. Pick applies the perk and lets GameManager decide
 * whether the panel stays for another level or Close hands control back to the run. open_ gates
 * picks and keys, and offer_ ties a button's index to its perk.
 */
#include "game/player/perks/UIPerkSelection.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/analytics/AnalyticsSources.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/player/perks/PerksConfig.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIPerkSelection, engine::Behaviour);

void UIPerkSelection::OnAwake() { PerksService::UpdateRarityChances(); }

void UIPerkSelection::OnEnable() {
  ListenWhileEnabled(GameManager::OnOpenUpgradePanel(), &UIPerkSelection::Open);
  ListenWhileEnabled(GameManager::OnPerkOfferRedraw(), &UIPerkSelection::Redraw);
}


void UIPerkSelection::Redraw() { GenerateSkills(false); }

void UIPerkSelection::Open() {
  // A second request during a pending choice is dropped, so the cards don't change under the
  // player.
  if (open_) return;
  // Set before the draw because an empty offer goes straight to Close, which ends the selection
  // only if open_ was true.
  open_ = true;
  GenerateSkills(false);
}

void UIPerkSelection::GenerateSkills(bool isReroll) {
  const std::vector<Perk*> list = PerksService::GenerateOffer(isReroll);
  // Copies at most three perks: a list of five shows three, a list of two shows two.
  offer_.assign(list.begin(), list.begin() + std::min<std::ptrdiff_t>(kOfferSize, std::ssize(list)));
  if (offer_.empty()) {
    // Nothing left to offer: the run goes on rather than waiting on an empty panel.
    Close();
    return;
  }
  // The event names the whole list, not just the perks on the cards.
  if (GameManager::IsStarted()) {
    std::vector<std::string> names;
    for (const Perk* p : list) names.push_back(p->ToString());
    const GameManager* gm = GameManager::Instance();
    CustomEventsAdapt::PerkOffer(StagesProgression::CurrentStageLevel(), AnalyticsSources::SubstageIndex(),
                                 gm ? gm->LevelUpCount() : 0, names);
  }
  // With two perks offered, the third button is hidden and its label blanked. A perk without a
  // title shows its ToString name.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const bool used = i < offer_.size();
    if (engine::Button* b = buttons[i].Get()) b->gameObject().SetActive(used);
    if (engine::Text* t = i < labels.size() ? labels[i].Get() : nullptr)
      t->text = used ? (offer_[i]->Title().empty() ? offer_[i]->ToString() : offer_[i]->Title()) : std::string();
  }
  Show(true);
}

bool UIPerkSelection::Pick(int index) {
  if (!open_ || index < 0 || index >= static_cast<int>(offer_.size())) return false;
  // Copied out of offer_ because a further level's offer replaces that list while the perk is
  // still being handled.
  Perk* perk = offer_[static_cast<std::size_t>(index)];
  // Comes before SelectUpgrade, so the perk has been announced by the time a further level is
  // granted.
  PerksService::SelectPerk(perk);
  GameManager* gm = GameManager::Instance();
  PlayerTracking::SendEvent(TrackEventType::perkChosen, gm ? gm->CurrentLevelInGame() : 0, false);
  // True when banked experience grants a further level: the panel stays for its fresh offer.
  if (gm && gm->SelectUpgrade(perk->ToString())) return true;
  Close();
  return true;
}

void UIPerkSelection::Close() {
  // The old state is kept so that EndSelectionPerk runs last, after open_ and offer_ are reset,
  // and only for a choice that was really open.
  const bool wasOpen = open_;
  open_ = false;
  offer_.clear();
  Show(false);
  if (wasOpen)
    if (GameManager* gm = GameManager::Instance()) gm->EndSelectionPerk();
}

void UIPerkSelection::Show(bool shown) {
  if (engine::GameObject* p = panel.Get()) p->SetActive(shown);
}

void UIPerkSelection::Update() {
  if (!open_) return;
  // One key per card: raising kOfferSize needs more entries here.
  constexpr engine::KeyCode keys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3};
  for (int i = 0; i < kOfferSize; ++i)
    if (engine::Input::GetKeyDown(keys[i])) {
      Pick(i);
      // One pick per frame; a second key held down in the same frame would otherwise choose from
      // the next offer unseen.
      return;
    }
}

UIPerkSelection* UIPerkSelection::Build(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("UIPerkSelection");
  root->SetActive(false);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 50;
  root->AddComponent<engine::CanvasScaler>();
  auto* selection = root->AddComponent<UIPerkSelection>();
  selection->SetDontDestroyOnLoad(false);

  engine::GameObject* panel = world.CreateGameObject("Panel", &root->transform());
  panel->AddComponent<engine::RectTransform>()->Stretch();
  auto* shade = panel->AddComponent<engine::Image>();
  shade->color = engine::Color(0, 0, 0, 0.55f);
  selection->panel.Reset(panel);

  engine::GameObject* heading = world.CreateGameObject("Heading", &panel->transform());
  auto* hr = heading->AddComponent<engine::RectTransform>();
  hr->anchorMin = {0, 0.5f};
  hr->anchorMax = {1, 0.5f};
  hr->anchoredPosition = {0, 330};
  hr->sizeDelta = {0, 80};
  auto* ht = heading->AddComponent<engine::Text>();
  ht->text = "LEVEL UP! CHOOSE A PERK";
  ht->fontSize = 44;
  ht->color = engine::Color(1, 0.9f, 0.3f, 1);

  for (int i = 0; i < kOfferSize; ++i) {
    engine::GameObject* card = world.CreateGameObject("Perk " + std::to_string(i + 1), &panel->transform());
    auto* r = card->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 0.5f};
    r->sizeDelta = {420, 150};
    // Centres fall at y 150, -40 and -230; cards 150 high at a step of 190 leave gaps of 40.
    r->anchoredPosition = {0, 150.0f - 190.0f * i};
    card->AddComponent<engine::Image>()->color = engine::Color(0.18f, 0.32f, 0.62f, 1);
    auto* button = card->AddComponent<engine::Button>();
    button->onClick.Add([selection, i] { selection->Pick(i); });
    engine::GameObject* label = world.CreateGameObject("Label", &card->transform());
    label->AddComponent<engine::RectTransform>()->Stretch();
    auto* t = label->AddComponent<engine::Text>();
    t->fontSize = 34;
    t->color = engine::Color(1, 1, 1, 1);
    // Button and label are added together, so both share the index that Pick uses for offer_.
    selection->buttons.emplace_back(button);
    selection->labels.emplace_back(t);
  }
  // Only the panel is hidden. The root stays active, since the component listens for the open
  // request only while enabled.
  panel->SetActive(false);
  root->SetActive(true);
  return selection;
}

}  // namespace game

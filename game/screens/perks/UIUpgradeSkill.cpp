/*
 * Shows an offer of perks as cards made from a registered template and applies the one tapped.
 * UIUpgradeSkill::Init draws the offer through GenerateSkills, which replaces the content's
 * children with a card for each perk. A card's Pick applies its perk and then reports it to
 * GameManager. The template is registered during static initialisation, ahead of the first draw.
 */
#include "game/screens/perks/UIUpgradeSkill.hpp"

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/haptics/Haptics.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIPowerUpTemp, engine::Behaviour);
COILFIRE_REGISTER_CLASS(UIUpgradeSkill, engine::Behaviour);

// The reference is set before the null check, so a null perk clears the earlier one and Pick then
// does nothing, though the old texts and icon stay.
void UIPowerUpTemp::Init(Perk* perk) {
  perk_.Reset(perk);
  if (!perk) return;
  if (engine::Text* t = txtName.Get()) t->text = perk->Title();
  if (engine::Image* i = icon.Get()) i->sprite = perk->Icon();
  if (engine::Text* t = txtDesc.Get()) t->text = PerksService::CardDescription(*perk);
}

void UIPowerUpTemp::Start() {
  if (engine::Button* b = btnSelect.Get()) b->onClick.Add([this] { Pick(); });
}

void UIPowerUpTemp::Pick() {
  Perk* perk = perk_.Get();
  if (!perk) return;
  // Applied before GameManager is told, so the perk is already in effect when SelectUpgrade runs.
  perk->Apply();
  Brightforge::Haptics::Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Button_click);
  if (GameManager* gm = GameManager::Instance()) gm->SelectUpgrade(perk->ToString());
}

void UIUpgradeSkill::Init() {
  GenerateSkills();
  if (engine::Button* b = btnRegenerateSkillsRV.Get()) b->onClick.Add([] {});
  if (engine::Button* b = btnRegenerateSkillsGems.Get()) b->onClick.Add([] {});
  // No reroll is counted at a level-up, so rerolls are left while the table
  // allows any.
  if (engine::GameObject* g = buttonsGroup.Get()) g->SetActive(true);
  const Settings* settings = Settings::Instance();
  if (engine::Text* t = txtRerollCost.Get())
    t->text = "<sprite index=0> " + std::to_string(settings ? settings->RerollGemsCost() : 0);
  // The gem reroll waits for the store onboarding, where UIPerkSelection goes by level. Without
  // store data it stays hidden.
  const StoreData* store = ProgressService::GetProgress<StoreData>();
  const bool gems = store && store->storeOnboardingCompleted();
  if (engine::Button* b = btnRegenerateSkillsGems.Get()) b->gameObject().SetActive(gems);
  if (engine::GameObject* g = gemLabel.Get()) g->SetActive(gems);
}

void UIUpgradeSkill::GenerateSkills() {
  engine::GameObject* content = contentPowerUps.Get();
  if (!content) return;
  // Walks a copy of the children, because destroying them may change the list being walked.
  for (engine::Transform* child : content->transform().ChildrenCopy()) world().Destroy(&child->gameObject());
  for (Perk* perk : PerksService::RandomizePerks(PerksService::OFFER_SIZE, false)) {
    // When no card is created, or it lacks a UIPowerUpTemp, that perk is passed over and the loop
    // goes on to the next.
    engine::GameObject* card = engine::Instantiate(engine::TemplateRef(prefabPowerUpTemp), &content->transform());
    if (UIPowerUpTemp* view = card ? card->GetComponent<UIPowerUpTemp>() : nullptr) view->Init(perk);
  }
}

// The cast drops the fraction, so 12.9 gems read as 12. Without it, std::to_string would print six
// decimals.
void UIUpgradeSkill::SetGems() {
  if (engine::Text* t = txtGem.Get()) t->text = std::to_string(static_cast<long long>(CurrencyManager::CurrentGems()));
}

namespace {

engine::Text* TextIn(engine::TemplateBuilder& b, engine::GameObject& parent, const char* name, engine::Vector2 size,
                     engine::Vector2 at, float fontSize) {
  engine::GameObject* g = b.CreateChild(parent, name);
  auto* r = g->AddComponent<engine::RectTransform>();
  r->sizeDelta = size;
  r->anchoredPosition = at;
  auto* t = g->AddComponent<engine::Text>();
  t->fontSize = fontSize;
  t->color = engine::Color(0.12f, 0.14f, 0.2f, 1);
  return t;
}

// The constant exists for its initialiser: running the lambda registers the template without any
// call from elsewhere. The builder inside runs later, when the registry asks for the template.
const bool cardTemplate = [] {
  engine::TemplateRegistry::RegisterGlobal("UIPowerUpTemp", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("UIPowerUpTemp");
    root->AddComponent<engine::RectTransform>()->sizeDelta = {280, 360};
    auto* back = root->AddComponent<engine::Image>();
    back->sprite = "panel";
    back->type = engine::ImageType::Sliced;
    auto* card = root->AddComponent<UIPowerUpTemp>();
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic.Reset(back);
    card->btnSelect.Reset(button);
    engine::GameObject* iconObject = b.CreateChild(*root, "Icon");
    auto* ir = iconObject->AddComponent<engine::RectTransform>();
    ir->sizeDelta = {110, 110};
    ir->anchoredPosition = {0, 90};
    card->icon.Reset(iconObject->AddComponent<engine::Image>());
    card->txtName.Reset(TextIn(b, *root, "Name", {250, 50}, {0, 0}, 32));
    card->txtDesc.Reset(TextIn(b, *root, "Description", {250, 120}, {0, -100}, 26));
    return root;
  });
  return true;
}();

}  // namespace

// The root is still inactive on return, so activating it is left to the caller. Only the content
// holder is wired here; Init and SetGems pass over a text, button or group that is unset.
UIUpgradeSkill* UIUpgradeSkill::Build(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("UIUpgradeSkill");
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = 45;
  root->AddComponent<engine::CanvasScaler>();
  auto* panel = root->AddComponent<UIUpgradeSkill>();
  panel->SetDontDestroyOnLoad(false);
  engine::GameObject* content = world.CreateGameObject("Content", &root->transform());
  auto* cr = content->AddComponent<engine::RectTransform>();
  cr->sizeDelta = {960, 380};
  // Three template cards of 280 with two gaps of 30 take 900, which fits the holder's width of
  // 960.
  content->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 30;
  panel->contentPowerUps.Reset(content);
  return panel;
}

}  // namespace game

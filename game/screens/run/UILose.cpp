/*
 * Builds the defeat panel and runs it. Build assembles the objects and leaves the panel inactive;
 * when it is enabled, the upgrade hints are refreshed from the saved progress, and Start then
 * connects the buttons and has the base class pay the reward. Doubling and leaving are handled by
 * UIRunEndReward, which holds the flags that keep them from happening twice.
 */
#include "game/screens/run/UILose.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "game/screens/run/RunScreenBuild.hpp"
#include "game/stage/StagesProgression.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UILose, UIRunEndReward);
COILFIRE_REGISTER_CLASS(UIDeathScreenUpgradeManager, engine::Behaviour);

// Writes both flags to the objects' active states, so it hides as well as shows and can be called
// again after the flags change. An unset base is skipped.
void UIDeathScreenUpgradeManager::showUpgradeBases() {
  if (engine::GameObject* g = gunUpgradeBase.Get()) g->SetActive(canUpgradeGuns);
  if (engine::GameObject* g = skillUpgradeBase.Get()) g->SetActive(canUpgradeSkill);
}

void UILose::OnEnable() {
  // The base class subscribes to the doubling event here; without this call the panel would not
  // react when the advert has paid.
  UIRunEndReward::OnEnable();
  ValidateResources();
}

void UILose::ValidateResources() {
  const UpgradesData* upgrades = ProgressService::GetProgress<UpgradesData>();
  const GunsData* guns = ProgressService::GetProgress<GunsData>();
  // Absent save data counts as an onboarding not yet completed, so the hint stays away.
  const bool skill = upgrades && upgrades->upgradesOnboardCompleted();
  const bool gun = guns && guns->gunsOnboardCompleted();
  UIDeathScreenUpgradeManager* hints = uIDeathScreenUpgradeManager.Get();
  // With neither onboarding done, the holder keeps the inactive state that Build gave it.
  if (!hints || !(skill || gun)) return;
  hints->gameObject().SetActive(true);
  // Both arguments are bool, so a swapped order would still compile. With skill true and gun
  // false, the right hint shows and the left one is hidden.
  hints->SetCanUpgrade(skill, gun);
  // A hint component that has started already shows the flags at once.
  hints->showUpgradeBases();
}

void UILose::Start() {
  if (engine::Button* b = btnRetryLevel.Get()) b->onClick.Add([this] { RetryLevel(); });
  if (engine::Button* b = btnDoubleCoins.Get()) b->onClick.Add([this] { DoubleCoins(); });
  Init();
}

// A loss leaves the saved level where it was: the stage played is the saved level's own row.
int UILose::RewardRow() const { return StagesProgression::CurrentStageLevel(); }

// No button is passed because Leave disables the pressed one on the win panel only.
void UILose::RetryLevel() { Leave(nullptr); }

namespace {

using B = RunScreenBuild;

engine::GameObject* Hint(engine::World& world, engine::GameObject& parent, const char* name, const char* icon,
                         const char* text, float x) {
  engine::RectTransform* r = ScreenBuild::Rect(world, parent, name, {320, 150}, {x, 0});
  auto* back = r->gameObject().AddComponent<engine::Image>();
  back->sprite = "panel_dark";
  back->type = engine::ImageType::Sliced;
  back->raycastTarget = false;
  B::Icon(world, r->gameObject(), icon, {72, 72}, {0, 28});
  B::Line(world, r->gameObject(), "Text", text, 26, {0, -40}, engine::Color(1, 1, 1, 1), 300);
  r->gameObject().SetActive(false);
  return &r->gameObject();
}

}  // namespace

UILose* UILose::Build(engine::World& world, engine::GameObject& parent) {
  engine::GameObject* panel = B::Panel(world, parent, "PanelLose");
  auto* lose = panel->AddComponent<UILose>();
  B::Title(world, *panel, "DEFEAT", {0, 560}, engine::Color(0.94f, 0.28f, 0.24f, 1));
  engine::GameObject* card = B::Card(world, *panel, {780, 760}, {0, 40});
  B::Line(world, *card, "Reward", "REWARD", 44, {0, 290}, B::Ink());
  B::Icon(world, *card, "coins_pile", {150, 150}, {-120, 150});
  lose->txtCoinsReward.Reset(B::Line(world, *card, "Coins", "x0", 76, {90, 150}, B::Ink(), 320));

  engine::RectTransform* hintsRect = ScreenBuild::Rect(world, *card, "UpgradeHints", {700, 160}, {0, -30});
  auto* hints = hintsRect->gameObject().AddComponent<UIDeathScreenUpgradeManager>();
  // The hints are 320 wide and their centres 340 apart, which leaves a gap of 20 between them.
  hints->gunUpgradeBase.Reset(Hint(world, hintsRect->gameObject(), "GunHint", "arrow_up", "STRONGER GUNS", -170));
  hints->skillUpgradeBase.Reset(
      Hint(world, hintsRect->gameObject(), "SkillHint", "upgrade_hp_max", "STRONGER YOU", 170));
  hintsRect->gameObject().SetActive(false);
  lose->uIDeathScreenUpgradeManager.Reset(hints);

  lose->btnDoubleCoins.Reset(B::Button(world, *card, "DoubleCoins", "button_advert", {560, 120}, {0, -240},
                                       "<sprite name=\"advert_badge\"> DOUBLE COINS"));
  lose->btnRetryLevel.Reset(B::Button(world, *panel, "RetryLevel", "button", {460, 130}, {0, -470}, "CONTINUE", 52));
  // Start pays the reward, so the panel has to be hidden until the stage is really lost.
  panel->SetActive(false);
  return lose;
}

}  // namespace game

/*
 * Feeds the ladder's steps to the recycling list and decides when it scrolls and redraws. A
 * purchase press scrolls to the pressed step, and opening the upgrades tab jumps to the last
 * bought one.
 */
#include "game/screens/upgrades/UIUpgradeScroll.hpp"

#include <algorithm>

#include "engine/platform/PlayerPrefs.hpp"
#include "game/screens/menu/UINavigationItem.hpp"
#include "game/screens/upgrades/UIUpgradeCard.hpp"
#include "game/stage/StagesProgression.hpp"

namespace game {

int UIUpgradeScroll::LastLevelAnimated() { return engine::PlayerPrefs::GetInt(LAST_LEVEL_ANIMATED_KEY, 1); }

void UIUpgradeScroll::OnEnable() {
  menuChanged_ = UINavigationItem::OnMenuChanged.Subscribe([this](MenuTab tab) { OnMenuChanged(tab); });
  purchased_ = UIUpgradeCard::OnUpgradePurchased.Subscribe([this](int index) {
    ScrollToItem(index, true);
    UpdateItems();
  });
}

void UIUpgradeScroll::OnDestroy() {
  menuChanged_.Reset();
  purchased_.Reset();
  LazyLoadingScroll::OnDestroy();
}

void UIUpgradeScroll::Start() {
  const UpgradesConfigs* configs = UpgradesService::Configs();
  // Without configs the list is initialised with zero items.
  ScrollInitialize(configs ? static_cast<int>(configs->UpgradeSetpsLevel().size()) : 0);
}

void UIUpgradeScroll::InitializeItem(UIUpgradeStep& view, int index) {
  // Written before UpdateItem, because the step's IsPresented reads this preference while it draws
  // its looks.
  engine::PlayerPrefs::SetInt(LAST_LEVEL_ANIMATED_KEY, StagesProgression::CurrentStageLevel());
  UpdateItem(view, index);
  upgradeSteps.emplace_back(&view);
}

void UIUpgradeScroll::UpdateItem(UIUpgradeStep& view, int index) { view.Setup(index); }

void UIUpgradeScroll::OnScrollComplete(int index) {
  LazyLoadingScroll::OnScrollComplete(index);
  UpdateItems();
}

void UIUpgradeScroll::OnMenuChanged(MenuTab tab) {
  if (tab != MenuTab::CharacterUpgrades) return;
  UpdateItems();
  // The count of bought steps is turned into an index: 5 bought gives 4, and 0 is held at 0.
  ScrollToItem(std::max(UpgradesService::UpgradesLevel() - 1, 0), false);
}

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/World.hpp"
#include "game/screens/menu/MenuTypes.hpp"
#include "game/screens/upgrades/UIUpgradeStep.hpp"
#include "game/toolkit/ui/LazyLoadingScroll.hpp"

namespace game {

// The upgrades tab's list: the ladder's steps in a recycling vertical list, refreshed after every
// purchase press and whenever the tab is opened.
class UIUpgradeScroll : public Brightforge::LazyLoadingScroll<UIUpgradeStep> {
 public:
  static constexpr const char* LAST_LEVEL_ANIMATED_KEY = "lastLevelAnimated";
  std::vector<engine::Ref<UIUpgradeStep>> upgradeSteps;

  // The preference "lastLevelAnimated"; 1 when absent.
  static int LastLevelAnimated();

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void Scroll(int index) { ScrollToItem(index, true); }
  void Refresh() { UpdateItems(); }

 protected:
  void OnScrollComplete(int index) override;
  void InitializeItem(UIUpgradeStep& view, int index) override;
  void UpdateItem(UIUpgradeStep& view, int index) override;

 private:
  void OnMenuChanged(MenuTab tab);
  engine::Subscription menuChanged_, purchased_;
};

}  // namespace game

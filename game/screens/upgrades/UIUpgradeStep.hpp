/*
 * Declares the view that shows one ladder step, with the key names that switch its looks. Setup
 * binds it to an index and may be called again when the list reuses the view; UpdateStep redraws
 * the same index after something was bought.
 */
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/economy/UpgradesService.hpp"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class KeyEventTrigger;
class UIUpgradeCard;

// One step of the upgrade ladder on screen: its stage, its lock and its two cards. The looks are
// the template's, switched by keys.
class UIUpgradeStep : public engine::Behaviour {
 public:
  // The first value covers an unreached stage; the other three come from comparing the index with
  // the number of steps bought.
  enum class LockState { Locked_By_Level = 0, Locked_By_Step = 1, Current = 2, Completed = 3 };

  // These strings must match the keys known to the KeyEventTrigger on the step's object.
  static constexpr const char* LOCKED_STEP = "locked_step";
  static constexpr const char* UNLOCKED_STEP = "unlocked_step";
  static constexpr const char* FILL_TOP_ONE = "fill_top_one";
  static constexpr const char* FILL_TOP_ZERO = "fill_top_zero";
  static constexpr const char* FILL_BOTTOM_ONE = "fill_bottom_one";
  static constexpr const char* FILL_BOTTOM_ZERO = "fill_bottom_zero";
  static constexpr const char* ENABLE_PREMIUM_UP = "enable_premium_up";
  static constexpr const char* DISABLE_PREMIUM_UP = "disable_premium_up";
  static constexpr const char* DISABLE_FIRST_STEP = "disable_first_step";
  static constexpr const char* DISABLE_SEPARATORS = "disable_separators";

  std::vector<engine::Ref<engine::Text>> levelTexts;
  // Shown while the state is Locked_By_Level.
  engine::Ref<engine::GameObject> unlockLevelParent;
  // Shown until the step is presented, which can differ from its being reached.
  engine::Ref<engine::GameObject> unlockLevelBackground;
  // Held as the base type; the virtual Setup picks the premium behaviour.
  engine::Ref<UIUpgradeCard> upgradeCardPremium;
  engine::Ref<UIUpgradeCard> upgradeCard;

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  void Setup(int index);
  void UpdateStep();
  static void FillConnectorToZero(engine::RectTransform& fill);
  static void FillConnectorToOne(engine::RectTransform& fill);

  const UpgradesService::UpgradeStepStats& StepStats() const { return stepStats; }
  // "lastLevelAnimated" has reached the step's stage.
  bool IsPresented() const;
  UIUpgradeCard* UpgradeCard() const { return upgradeCard.Get(); }
  int Index() const { return index; }
  LockState LockStateStep() const { return lockState; }

 private:
  void Fire(const char* key);
  void UpdateLockState();
  void UpdateStepLooks();
  void UpdateCardLooks();

  int index = 0;
  // Zero-based stage level, copied from stepStats by Setup.
  int levelToReach = 0;
  engine::Ref<KeyEventTrigger> eventTrigger;
  LockState lockState = LockState::Locked_By_Level;
  // A copy taken in Setup; UpdateStep does not fetch it again.
  UpgradesService::UpgradeStepStats stepStats;
};

}  // namespace game

#pragma once

#include <cstdint>

#include "engine/data/FieldReader.hpp"

namespace game {

// The steps of a new player's funnel; the member name is sent as "stepName".
enum class TrackEventType : std::int32_t {
  startLevel = 0,
  showJoystick = 1,
  firstTouch = 2,
  killSegment = 3,
  upgrade = 4,
  perkChosen = 5,
  playerDies = 6,
  killSnake = 7,
  showEndLevel = 8,
  clickClaim = 9,
  ClickDouble = 10,
  showHomeScreen = 11,
  clickPlay = 12,
  clickUpgrades = 13,
  clickUpgrade = 14,
  clickBattle = 15,
  clickWeapons = 16,
  clickWeapon1 = 17,
  clickUpgradeWeapon1 = 18,
  clickShop = 19,
  clickFreeGems = 20,
  clickFreeCoins = 21,
};
COILFIRE_ENUM_NAMES(TrackEventType, startLevel, showJoystick, firstTouch, killSegment, upgrade, perkChosen, playerDies,
                    killSnake, showEndLevel, clickClaim, ClickDouble, showHomeScreen, clickPlay, clickUpgrades,
                    clickUpgrade, clickBattle, clickWeapons, clickWeapon1, clickUpgradeWeapon1, clickShop,
                    clickFreeGems, clickFreeCoins)

// The funnel of a new player: one "tutorialStepCompleted" per tracked step, during the first
// five stages only.
class PlayerTracking {
 public:
  static constexpr const char* EVENT_NAME = "tutorialStepCompleted";
  static inline int logUpToLevel = 5;

  // "stepName", "level" (the 1-based stage; the saved level itself with decreaseLevel, where it
  // was already raised), "stage" (the 1-based substage, 0 without a stage) and "number".
  static void SendEvent(TrackEventType eventName, int number = 0, bool decreaseLevel = false);
};

}  // namespace game

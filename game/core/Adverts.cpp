/*
 * Maps a rewarded placement to its name by using the enum's number as a table index.
 */
#include "game/core/Adverts.hpp"

#include <iterator>

namespace game {

namespace {
// The order must follow RVPlacement: RV_Revive is 2 and reads the third entry.
constexpr const char* kPlacementNames[] = {
    "RV_PerkGetAll",    "RV_HealthRecover", "RV_Revive",         "RV_PerkReroll",
    "RV_ShopCoins",     "RV_ShopGems",      "RV_StartingPerk",   "RV_EndOfRunDoubleCoins",
    "RV_PerkFromChest", "RV_RentAHelper",   "RV_UpgradePremium", "RV_Barricade",
    "RV_AirStrike",
};
}  // namespace

const char* PlacementName(RVPlacement placement) {
  const int i = static_cast<int>(placement);
  return i >= 0 && i < static_cast<int>(std::size(kPlacementNames)) ? kPlacementNames[i] : "RV_Unknown";
}

}  // namespace game

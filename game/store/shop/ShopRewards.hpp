#pragma once

#include <functional>
#include <string>

#include "game/data/economy/CurrencyType.hpp"

namespace game {

// What the shop's free rewards and packs share: their economy events and the advert that pays a
// claim.
class ShopRewards {
 public:
  // "reward_daily_freecoins" / "reward_daily_freegems" / "reward_daily_unknown", then "_rv" when an
  // advert paid it; received: the currency times `amount`.
  static std::string FreeRewardEventName(CurrencyType currency, bool isRv);
  static void Economy_FreeCurrencyReward(CurrencyType currency, bool isRv, float amount);
  // "buy_coinspack_" + the size part of `packType` ("coins_Big" -> "buy_coinspack_Big"); only for
  // coin packs.
  static void Economy_CurrencyPack(const std::string& packType);

  // Shows the rewarded advert of a free claim (coins: the shop-coins placement, anything else the
  // shop-gems one) with its "ad_start" and, once watched, `grant` and "ad_complete". False when no
  // advert could show (the adverts tell the player).
  static bool ClaimWithAdvert(CurrencyType currency, int rewardAmount, std::function<void()> grant);
};

}  // namespace game

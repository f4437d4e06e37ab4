/*
 * Reports the shop's free rewards and coin packs to analytics, and runs the claims that are paid
 * for by watching an advert. The economy reports share Amount, which wraps a currency and its
 * quantity as a product. ClaimWithAdvert reports the start, then leaves the show to
 * MonetizationSystem and grants the reward from its callback.
 */
#include "game/store/shop/ShopRewards.hpp"

#include "engine/core/Log.hpp"
#include "game/data/analytics/AnalyticsReport.hpp"
#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/ProductBuilder.hpp"
#include "game/data/analytics/VrokAnaliticsSource.hpp"
#include "game/store/adverts/MonetizationSystem.hpp"
#include "game/store/shop/Store.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

using Brightforge::Helpers::Helpers;

namespace {
// The amount is rounded to a whole number first. When the builder has no entry for the currency
// the result is empty, and the report goes out without that side.
std::optional<Product> Amount(CurrencyType currency, float amount) {
  auto entry = ProductBuilder::CreateVirtualCurrency(currency, Helpers::RoundToInt(amount));
  if (!entry) return std::nullopt;
  Product p;
  p.virtualCurrencies.push_back(*entry);
  return p;
}
}  // namespace

// Coins with an advert give "reward_daily_freecoins_rv", gems without one "reward_daily_freegems";
// any other currency reads "unknown".
std::string ShopRewards::FreeRewardEventName(CurrencyType currency, bool isRv) {
  const char* kind = currency == CurrencyType::Coins  ? "freecoins"
                     : currency == CurrencyType::Gems ? "freegems"
                                                      : "unknown";
  return std::string("reward_daily_") + kind + (isRv ? "_rv" : "");
}

void ShopRewards::Economy_FreeCurrencyReward(CurrencyType currency, bool isRv, float amount) {
  // Nothing is spent on a free reward, so the first product is empty and the second holds what was
  // received.
  VrokAnaliticsSource::Economy(FreeRewardEventName(currency, isRv), "shop", std::nullopt, Amount(currency, amount));
}

void ShopRewards::Economy_CurrencyPack(const std::string& packType) {
  const auto split = packType.find('_');
  // Only coin packs are reported. "coins_small" splits at 5 and is sent as "buy_coinspack_small";
  // an id with no underscore or with another prefix is ignored.
  if (split == std::string::npos || packType.substr(0, split) != "coins") return;
  const StoreSubItem* pack = PacksService::GetPackItem(packType);
  // An id that matches no pack is not reported, as its price and amount come from the pack.
  if (!pack) return;
  VrokAnaliticsSource::Economy("buy_coinspack_" + packType.substr(split + 1), "shop",
                               Amount(pack->CurrencyTypePrice(), pack->Price()),
                               Amount(pack->CurrencyTypeGranted(), pack->AmountGranted()));
}

bool ShopRewards::ClaimWithAdvert(CurrencyType currency, int rewardAmount, std::function<void()> grant) {
  (void)rewardAmount;  // the description a real advert network shows; the stand-in shows none
  // Every currency other than coins uses the gems placement.
  const RVPlacement placement = currency == CurrencyType::Coins ? RVPlacement::RV_ShopCoins : RVPlacement::RV_ShopGems;
  const std::string location = PlacementName(placement);
  const std::string currencyName = AnalyticsReport::Name(currency);
  AnalyticsService::RewardVideoShow(location);
  CustomEventsAdapt::RewardedAdStart(location, currencyName);
  // The result tells only whether the advert was shown. The reward comes later through the
  // callback, which therefore holds its own copies of the names and the grant.
  return MonetizationSystem::ShowRV(
      placement,
      [grant = std::move(grant), location, currencyName] {
        engine::Log::Info("RV Watched!");
        if (grant) grant();
        CustomEventsAdapt::RewardedAdComplete(location, currencyName);
      },
      [] { engine::Log::Info("RV Closed"); });
}

}  // namespace game

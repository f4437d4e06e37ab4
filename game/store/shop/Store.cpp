/*
 * Looks up shop catalogue entries and works out what they pay. PacksService turns a pack name such
 * as coins_small into a section title and an index, finds the section through the Store singleton
 * and returns a pointer into its entries. Coin payouts pass through CoinsAmount and so follow the
 * current upgrade multiplier, while other currencies are paid as written.
 */
#include "game/store/shop/Store.hpp"

#include <algorithm>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

using Brightforge::Helpers::Helpers;

COILFIRE_REGISTER_CLASS(Store, engine::Asset);

float StoreSubItem::CoinsAmount(float amountGranted, float multiplier) {
  const float hundreds = multiplier * amountGranted / 100.0f;  // in 32-bit floats, as the amounts were tuned
  // 500 coins at 1.27 make 6.35 hundreds, rounded to 6, so 600; 40 coins at 1 round to 0 and are
  // lifted to 100. An amount of zero also pays 100.
  return static_cast<float>(std::max(100, Helpers::RoundToInt(hundreds) * 100));
}

float StoreSubItem::AmountGranted() const {
  if (currencyTypeGranted != CurrencyType::Coins) return amountGranted;
  return CoinsAmount(amountGranted, UpgradesService::GetMultiplier(UpgradeType::Coins, 1));
}

const StoreItem* Store::GetStoreItem(std::string_view title) const {
  // The result points into storeItems, so it holds only while that vector stays unchanged.
  for (const StoreItem& item : storeItems)
    if (item.title == title) return &item;
  return nullptr;
}

void Store::OnLoaded() {
  std::set<std::string> titles;
  for (const StoreItem& item : storeItems) {
    // insert gives false in second for a title already seen. Problems are only logged; the
    // catalogue is left as loaded.
    if (!titles.insert(item.title).second)
      engine::Log::Warning("Store \"", name(), "\": two sections are titled \"", item.title,
                           "\"; the shop shows the second under the first's key. Give each section its own title");
    for (const StoreSubItem& entry : item.subItems)
      if (entry.currencyTypePrice == CurrencyType::Cash && entry.productID.empty())
        engine::Log::Warning("Store \"", name(), "\": the entry \"", entry.title, "\" of \"", item.title,
                             "\" is sold for money but has no productID");
  }
}

const StoreSubItem* PacksService::GetPackItem(std::string_view packType) {
  const auto split = packType.find('_');
  if (split == std::string_view::npos) {
    engine::Log::Error("PacksService.GetPackItem: \"", packType,
                       "\" is no pack type; write it as type_size (coins_small)");
    return nullptr;
  }
  std::string_view size = packType.substr(split + 1);
  // Anything after a second underscore is dropped: coins_small_extra gives small. Without one,
  // find returns npos and substr keeps the whole text.
  size = size.substr(0, size.find('_'));
  return GetPackItem(packType.substr(0, split), size);
}

const StoreSubItem* PacksService::GetPackItem(std::string_view type, std::string_view size) {
  const char* title = nullptr;
  size_t index = 0;
  if (type == "special") {
    title = Store::SPECIAL_OFFER;
  } else {
    if (type == "coins")
      title = Store::COINS_PACKS;
    else if (type == "gems")
      title = Store::GEM_PACKS;
    else
      return nullptr;
    index = size == "small" ? 0 : size == "medium" ? 1 : 2;
  }
  const Store* store = Store::Instance();
  const StoreItem* section = store ? store->GetStoreItem(title) : nullptr;
  if (!section || index >= section->subItems.size()) {
    // Unknown types have already returned, so title is never null here.
    engine::Log::Error("PacksService: the catalogue has no entry ", index, " in \"", title, "\"");
    return nullptr;
  }
  return &section->subItems[index];
}

int PacksService::GetPatckCost(std::string_view type, std::string_view size) {
  const StoreSubItem* item = GetPackItem(type, size);
  // The cast drops the fraction: 4.99 becomes 4. A missing entry and a free one both give 0.
  return item ? static_cast<int>(item->Price()) : 0;
}

int PacksService::GetPackReward(std::string_view type, std::string_view size) {
  const StoreSubItem* item = GetPackItem(type, size);
  return item ? static_cast<int>(item->AmountGranted()) : 0;
}

}  // namespace game

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/data/economy/CurrencyType.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace game {

// A pack content pair kept in the catalogue; no rule reads it.
struct ValuesPair {
  CurrencyType currencyTypeGranted = CurrencyType::None;
  int amountGranted = 0;
  COILFIRE_FIELDS(ValuesPair, currencyTypeGranted, amountGranted)
};

// One entry of a shop section: what it pays out, what it costs and which view shows it.
struct StoreSubItem {
  std::string title;  // shown, and the entry's key
  std::string description;
  CurrencyType currencyTypeGranted = CurrencyType::None;
  float amountGranted = 0;
  CurrencyType currencyTypePrice = CurrencyType::None;
  // Coins or gems; for a Cash entry the money price the store stand-in charges nothing for.
  float price = 0;
  std::string commandSprite;  // rich text in front of the price
  ValuesPair currencyGranted;
  ValuesPair currencyGranted2;
  std::string productID;
  std::string icon;  // sprite name
  engine::TemplateRef prefab;
  COILFIRE_FIELDS(StoreSubItem, title, description, currencyTypeGranted, amountGranted, currencyTypePrice, price,
                  commandSprite, currencyGranted, currencyGranted2, productID, icon, prefab)

  // Coins: whole hundreds, at least 100, grown by the coins multiplier of the difficulty row;
  // anything else as written.
  float AmountGranted() const;
  static float CoinsAmount(float amountGranted, float multiplier);

  const std::string& Title() const { return title; }
  CurrencyType CurrencyTypeGranted() const { return currencyTypeGranted; }
  CurrencyType CurrencyTypePrice() const { return currencyTypePrice; }
  float Price() const { return price; }
  const std::string& CommandSprite() const { return commandSprite; }
  const std::string& ProductID() const { return productID; }
  const std::string& Icon() const { return icon; }
  const engine::TemplateRef& Prefab() const { return prefab; }
};

// One shop section: its panel and its entries in display order. The title is its key.
struct StoreItem {
  std::string title;
  engine::TemplateRef subContent;
  std::vector<StoreSubItem> subItems;
  COILFIRE_FIELDS(StoreItem, title, subContent, subItems)
};

// The shop's catalogue, assets/store/Store.json.
class Store : public SingletonSO<Store> {
 public:
  static constexpr const char* SPECIAL_OFFER = "SPECIAL OFFER";
  static constexpr const char* OFFER = "OFFER";
  static constexpr const char* STARTER_PACK = "STARTER PACK";
  static constexpr const char* STARTER_PACK_WITH_GUN = "STARTER PACK WITH GUN";
  static constexpr const char* NO_ADS = "NO ADS";
  static constexpr const char* NO_ADS_BETTER = "NO ADS BETTER";
  static constexpr const char* BAZOOKA_NO_ADS = "BAZOOKA + NO ADS";
  static constexpr const char* COINS_PACKS = "COINS PACKS";
  static constexpr const char* GEM_PACKS = "GEM PACKS";

  std::vector<StoreItem> storeItems;
  // Sold for money outside the sections: the premium guns, bought from their window.
  std::vector<StoreSubItem> otherProducts;
  COILFIRE_FIELDS(Store, storeItems, otherProducts)

  const std::vector<StoreItem>& StoreItems() const { return storeItems; }
  // The first section with exactly this title; nothing when none has it.
  const StoreItem* GetStoreItem(std::string_view title) const;

  // Reports sections sharing a title (the shop keeps one object per title) and Cash entries
  // without a product identifier.
  void OnLoaded() override;
};

// The coin, gem and special packs by type and size.
class PacksService {
 public:
  // "coins_small": type and size split at the first "_"; nothing (logged) without one.
  static const StoreSubItem* GetPackItem(std::string_view packType);
  // "special": the first entry of "SPECIAL OFFER"; "coins"/"gems": entry 0 for "small", 1 for
  // "medium", 2 for any other size. Nothing for another type, and nothing (logged) when the
  // section or the entry is missing.
  static const StoreSubItem* GetPackItem(std::string_view type, std::string_view size);
  // The entry's price and AmountGranted, truncated; 0 when there is no such entry.
  static int GetPatckCost(std::string_view type, std::string_view size);
  static int GetPackReward(std::string_view type, std::string_view size);
};

}  // namespace game

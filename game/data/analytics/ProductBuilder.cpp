/*
 * Builds the currency and item lists of an economy product and turns them into JSON. The builder's
 * add methods append entries and return the builder for chaining, and the product serialises both
 * lists in the order they were added.
 */
#include "game/data/analytics/ProductBuilder.hpp"

#include "engine/core/Log.hpp"
#include "game/data/analytics/AnalyticsReport.hpp"

namespace game {

namespace {
nlohmann::ordered_json Entries(const std::vector<Product::Entry>& entries) {
  // Starting from an array makes an empty list serialise as [] rather than null.
  auto out = nlohmann::ordered_json::array();
  // The JSON library reads a braced list of string-keyed pairs as an object, so each entry becomes
  // one object with three keys.
  for (const Product::Entry& e : entries) out.push_back({{"name", e.name}, {"type", e.type}, {"amount", e.amount}});
  return out;
}
}  // namespace

nlohmann::ordered_json Product::ToJson() const {
  return {{"virtual_currencies", Entries(virtualCurrencies)}, {"items", Entries(items)}};
}

ProductBuilder::Builder& ProductBuilder::Builder::AddVirtualCurrency(CurrencyType type, int amount) {
  // An unsupported currency logs a warning and adds nothing, and the chain carries on.
  if (auto currency = CreateVirtualCurrency(type, amount)) product.virtualCurrencies.push_back(std::move(*currency));
  return *this;
}

ProductBuilder::Builder& ProductBuilder::Builder::AddItem(const std::string& name, const std::string& type,
                                                          int amount) {
  product.items.push_back(CreateItem(name, type, amount));
  return *this;
}

std::optional<Product::Entry> ProductBuilder::CreateVirtualCurrency(CurrencyType type, int amount) {
  switch (type) {
    case CurrencyType::Coins:
      return Product::Entry{"coins", "soft", amount};
    case CurrencyType::Gems:
      return Product::Entry{"gems", "hard", amount};
    default:
      engine::Log::Warning("currency ", AnalyticsReport::Name(type), " not supported");
      return std::nullopt;
  }
}

}  // namespace game

#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/economy/CurrencyType.hpp"

namespace game {

// The publisher suite's product record: the virtual currencies and items an economy event or a
// rewarded advert carries.
struct Product {
  struct Entry {
    std::string name;
    std::string type;
    int amount = 0;
  };
  std::vector<Entry> virtualCurrencies;
  std::vector<Entry> items;

  // {"virtual_currencies":[{"name","type","amount"}...],"items":[...]}
  nlohmann::ordered_json ToJson() const;
};

class ProductBuilder {
 public:
  class Builder {
   public:
    // An unsupported currency adds nothing.
    Builder& AddVirtualCurrency(CurrencyType type, int amount);
    Builder& AddItem(const std::string& name, const std::string& type, int amount);
    Product product;
  };

  static Builder CreateProduct() { return {}; }
  // Coins are ("coins", "soft"), gems ("gems", "hard"); any other currency is reported and none.
  static std::optional<Product::Entry> CreateVirtualCurrency(CurrencyType type, int amount);
  static Product::Entry CreateItem(const std::string& name, const std::string& type, int amount) {
    return {name, type, amount};
  }
};

}  // namespace game

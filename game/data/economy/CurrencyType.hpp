#pragma once

#include <cstdint>

#include "engine/data/FieldReader.hpp"

namespace game {

// Only Coins and Gems are held by the wallet; Cash and RV price store entries in money and adverts.
enum class CurrencyType : std::int32_t { None = 0, Coins = 1, Gems = 2, Cash = 3, RV = 4 };
COILFIRE_ENUM_NAMES(CurrencyType, None, Coins, Gems, Cash, RV)

// One exchange: pay an amount of one currency, receive an amount of another.
class Transaction {
 public:
  Transaction(CurrencyType currencyToDeduct, float amountToDeduct, CurrencyType currencyToAdd, float amountToAdd)
      : currencyToDeduct_(currencyToDeduct),
        amountToDeduct_(amountToDeduct),
        currencyToAdd_(currencyToAdd),
        amountToAdd_(amountToAdd) {}

  CurrencyType CurrencyToDeduct() const { return currencyToDeduct_; }
  float AmountToDeduct() const { return amountToDeduct_; }
  CurrencyType CurrencyToAdd() const { return currencyToAdd_; }
  float AmountToAdd() const { return amountToAdd_; }

 private:
  CurrencyType currencyToDeduct_;
  float amountToDeduct_;
  CurrencyType currencyToAdd_;
  float amountToAdd_;
};

}  // namespace game

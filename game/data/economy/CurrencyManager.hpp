#pragma once

#include "engine/core/Event.hpp"
#include "game/data/economy/CurrencyType.hpp"

namespace game {

// The animations of gains and spends; the store manager's purchase effect implements it and
// registers itself with the wallet while it lives.
class IPurchaseEffect {
 public:
  virtual ~IPurchaseEffect() = default;
  virtual void AnimateCoins() = 0;
  virtual void AnimateGems() = 0;
  virtual void AnimateSpentCoins(float amount) = 0;
  virtual void AnimateSpentGems(float amount) = 0;
};

// The player's wallet of coins and gems. No state of its own: the balances live in the saved
// currencies record, and every change is saved at once, reported, heard and announced.
class CurrencyManager {
 public:
  // 0 without a currencies record.
  static float CurrentCoins();
  static float CurrentGems();
  // A negative or NaN balance is refused (logged).
  static void SetCurrentCoins(float value);
  static void SetCurrentGems(float value);

  // Coins and Gems only; a negative or NaN amount is refused (logged).
  static void AddCurrency(CurrencyType currencyType, float amount);
  // False, with nothing changed, for too little, another currency or a negative amount.
  static bool RemoveCurrency(CurrencyType currencyType, float amount);
  static bool HasEnoughCurrency(CurrencyType currencyType, float amount);
  static bool PerformTransaction(const Transaction& transaction);

  // Raised after every change of either balance.
  static inline engine::Event<> OnCurrencyUpdated;

  // The store manager's effect while one is enabled (it clears it when disabled); none means no
  // animation, the balances change all the same. The current world's: a fresh world has none.
  static void SetPurchaseEffect(IPurchaseEffect* effect);
  static IPurchaseEffect* PurchaseEffect();

 private:
  static bool IsWalletCurrency(CurrencyType type) { return type == CurrencyType::Coins || type == CurrencyType::Gems; }
  static bool IsValidAmount(float amount, const char* operation);
  static void ChangeSteps(CurrencyType type);
};

}  // namespace game

/*
 * Reads and changes the coins and gems kept in the saved currencies record. A change passes
 * through SetBalance, which validates and writes it, and then ChangeSteps, which saves, reports,
 * plays the sound and raises OnCurrencyUpdated. AddCurrency and RemoveCurrency add amount checks
 * and the optional animation on top, and PerformTransaction joins the two into an exchange. The
 * animation object lives in a slot of the current world and not in the wallet.
 */
#include "game/data/economy/CurrencyManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/sound/SoundManager.hpp"

namespace game {

namespace {

CurrenciesData* Record() { return ProgressService::GetProgress<CurrenciesData>(); }

// The world's registered purchase effect.
struct PurchaseEffectSlot {
  explicit PurchaseEffectSlot(engine::World& /*world*/) {}
  // Not owned. Whoever registers an effect must clear it before the effect is destroyed, since a
  // null check is the one guard before it is called.
  IPurchaseEffect* effect = nullptr;
};

// Null for anything but Coins and Gems. SetBalance dereferences the result unchecked, so it may be
// called with those two only.
float* Balance(CurrenciesData& record, CurrencyType type) {
  if (type == CurrencyType::Coins) return &record.coins;
  if (type == CurrencyType::Gems) return &record.gems;
  return nullptr;
}

float BalanceOf(CurrencyType type) {
  CurrenciesData* record = Record();
  const float* balance = record ? Balance(*record, type) : nullptr;
  return balance ? *balance : 0.0f;
}

bool SetBalance(CurrencyType type, float value) {
  // Written as a negated comparison so that NaN is refused too: NaN >= 0 is false, while a test
  // for value < 0 would let it into the save.
  if (!(value >= 0.0f)) {
    engine::Log::Error("CurrencyManager: refused to set the ", type == CurrencyType::Coins ? "coins" : "gems",
                       " balance to ", value, "; a balance is a number of 0 or more");
    return false;
  }
  CurrenciesData* record = Record();
  if (!record) {
    engine::Log::Error("CurrencyManager: no currencies record; the balance stays as it is");
    return false;
  }
  *Balance(*record, type) = value;
  return true;
}

}  // namespace

void CurrencyManager::SetPurchaseEffect(IPurchaseEffect* effect) {
  if (engine::World* world = engine::World::CurrentOrNull()) world->Service<PurchaseEffectSlot>().effect = effect;
}

// Null without a world, without a slot or with no effect registered, so callers test the result
// each time.
IPurchaseEffect* CurrencyManager::PurchaseEffect() {
  const engine::World* world = engine::World::CurrentOrNull();
  const PurchaseEffectSlot* slot = world ? world->FindService<PurchaseEffectSlot>() : nullptr;
  return slot ? slot->effect : nullptr;
}

float CurrencyManager::CurrentCoins() { return BalanceOf(CurrencyType::Coins); }
float CurrencyManager::CurrentGems() { return BalanceOf(CurrencyType::Gems); }

// Setting the balance it already has still counts as a change: it saves, plays the sound and
// raises the event.
void CurrencyManager::SetCurrentCoins(float value) {
  if (SetBalance(CurrencyType::Coins, value)) ChangeSteps(CurrencyType::Coins);
}

void CurrencyManager::SetCurrentGems(float value) {
  if (SetBalance(CurrencyType::Gems, value)) ChangeSteps(CurrencyType::Gems);
}

// Runs after the new balance is written, because the analytics value is read back from the record.
// The save comes before the event, so listeners run with the change already handed to the save.
void CurrencyManager::ChangeSteps(CurrencyType type) {
  ProgressService::SaveAllProgress();
  if (type == CurrencyType::Coins)
    AnalyticsService::SetSoftCurrency(CurrentCoins());
  else
    AnalyticsService::SetHardCurrency(CurrentGems());
  // Spends sound like gains.
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlaySFX(type == CurrencyType::Coins ? AudioType::sfxCoinAcquisition : AudioType::sfxGemAcquisition,
                   SoundManager::kVolume);
  if (!OnCurrencyUpdated.Empty()) OnCurrencyUpdated.Raise();
}

// Zero is valid, and NaN fails the comparison like a negative number does.
bool CurrencyManager::IsValidAmount(float amount, const char* operation) {
  if (amount >= 0.0f) return true;
  engine::Log::Error("CurrencyManager.", operation, ": refused the amount ", amount,
                     "; pass a number of 0 or more (spend with RemoveCurrency, not a negative gain)");
  return false;
}

void CurrencyManager::AddCurrency(CurrencyType currencyType, float amount) {
  if (!IsWalletCurrency(currencyType) || !IsValidAmount(amount, "AddCurrency")) return;
  if (currencyType == CurrencyType::Coins) {
    SetCurrentCoins(CurrentCoins() + amount);
    // The gain animation starts once the new balance is set, the reverse of the order in
    // RemoveCurrency.
    if (IPurchaseEffect* effect = PurchaseEffect()) effect->AnimateCoins();
  } else {
    SetCurrentGems(CurrentGems() + amount);
    if (IPurchaseEffect* effect = PurchaseEffect()) effect->AnimateGems();
  }
}

// With 100 coins, removing 30 starts the animation while the balance still reads 100, then sets
// 70; removing 120 returns false and touches nothing.
bool CurrencyManager::RemoveCurrency(CurrencyType currencyType, float amount) {
  if (!IsWalletCurrency(currencyType) || !IsValidAmount(amount, "RemoveCurrency")) return false;
  // Checked before the animation, which would otherwise play for a spend that cannot be written.
  if (!Record()) return false;
  const float balance = BalanceOf(currencyType);
  if (!(amount <= balance)) return false;
  // The counter counts down from the old balance, so the animation starts first.
  if (currencyType == CurrencyType::Coins) {
    if (IPurchaseEffect* effect = PurchaseEffect()) effect->AnimateSpentCoins(amount);
    SetCurrentCoins(std::max(balance - amount, 0.0f));
  } else {
    if (IPurchaseEffect* effect = PurchaseEffect()) effect->AnimateSpentGems(amount);
    SetCurrentGems(std::max(balance - amount, 0.0f));
  }
  return true;
}

bool CurrencyManager::HasEnoughCurrency(CurrencyType currencyType, float amount) {
  if (!IsWalletCurrency(currencyType) || !IsValidAmount(amount, "HasEnoughCurrency")) return false;
  // A price of 0 passes even without a currencies record, because the balance then reads as 0.
  return amount <= BalanceOf(currencyType);
}

bool CurrencyManager::PerformTransaction(const Transaction& transaction) {
  // Both amounts are checked first, so a refused gain never follows a taken price.
  if (!IsValidAmount(transaction.AmountToAdd(), "PerformTransaction")) return false;
  if (!HasEnoughCurrency(transaction.CurrencyToDeduct(), transaction.AmountToDeduct())) return false;
  // Still tested after the check above, since a price of 0 passes there without a record but is
  // refused here.
  if (!RemoveCurrency(transaction.CurrencyToDeduct(), transaction.AmountToDeduct())) return false;
  // The exchange is two changes, each saved and announced on its own. When 50 gems buy 1000 coins,
  // listeners first see the gems gone and the coins not yet added.
  AddCurrency(transaction.CurrencyToAdd(), transaction.AmountToAdd());
  return true;
}

}  // namespace game

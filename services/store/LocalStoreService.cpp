/*
 * Runs one simulated purchase at a time. Purchase records the product id and callback, then either
 * finishes at once with a preset outcome or waits for Confirm or Cancel. All three end in Finish,
 * which clears the open purchase, counts it if completed and calls back.
 */
#include <cstdio>
#include <utility>

#include "engine/core/Log.hpp"
#include "services/Services.hpp"
#include "services/store/IStoreService.hpp"

namespace services {

std::string StoreProduct::LocalizedPriceString() const {
  char text[32];
  // Two decimals, so 5 gives "5.00"; the currency code is not included.
  std::snprintf(text, sizeof text, "%.2f", price);
  return text;
}

std::optional<PurchaseOutcome> ParsePurchaseOutcome(std::string_view text) {
  if (text == "complete") return PurchaseOutcome::Completed;
  if (text == "fail") return PurchaseOutcome::Failed;
  if (text == "cancel") return PurchaseOutcome::Cancelled;
  return std::nullopt;
}

// Replaces the whole list, so pointers from FindProduct or Pending must not be kept across this
// call.
void LocalStoreService::SetProducts(std::vector<StoreProduct> products) { products_ = std::move(products); }

const StoreProduct* LocalStoreService::FindProduct(std::string_view productId) const {
  for (const StoreProduct& p : products_)
    if (p.id == productId) return &p;
  return nullptr;
}

std::optional<PurchaseOutcome> LocalStoreService::Outcome() const {
  // An outcome set to nothing is still an override: it means ask the player, whatever the
  // configuration says.
  if (outcome_) return *outcome_;
  const auto value = Services::RemoteConfig().GetValue(kRemoteKey);
  if (!value || !value->is_string()) return std::nullopt;
  const std::string text = value->get<std::string>();
  if (auto parsed = ParsePurchaseOutcome(text)) return parsed;
  if (text != "ask")
    engine::Log::Warning("remote-config.json: \"", kRemoteKey, "\" should be one of ask, complete, fail, cancel");
  return std::nullopt;
}

bool LocalStoreService::Purchase(std::string_view productId, OnPurchased onDone) {
  const StoreProduct* product = FindProduct(productId);
  if (!product) {
    engine::Log::Warning("[STORE] no product \"", productId, "\" on sale");
    return false;
  }
  if (pending_) {
    engine::Log::Warning("[STORE] \"", productId, "\" waits: the purchase of \"", *pending_, "\" is still open");
    return false;
  }
  // Must be set before Finish, which dereferences pending_ without a check.
  pending_ = product->id;
  onDone_ = std::move(onDone);
  engine::Log::Info("[STORE] purchase of ", product->id, " for ", product->LocalizedPriceString(), " ",
                    product->isoCurrencyCode, " (a stand-in: nothing is charged)");
  // With a preset outcome the callback runs inside this call, before Purchase returns true.
  if (const auto outcome = Outcome())
    Finish(*outcome, *outcome == PurchaseOutcome::Failed ? "The store refused the payment." : "");
  return true;
}

// Looked up by id each time, so this is null if the open purchase's product has left the list,
// though the purchase itself stays open.
const StoreProduct* LocalStoreService::Pending() const { return pending_ ? FindProduct(*pending_) : nullptr; }

void LocalStoreService::Confirm() {
  if (pending_) Finish(PurchaseOutcome::Completed, "");
}

void LocalStoreService::Cancel() {
  if (pending_) Finish(PurchaseOutcome::Cancelled, "");
}

void LocalStoreService::Finish(PurchaseOutcome outcome, const std::string& reason) {
  // Taken out first: the callback may start the next purchase.
  const std::string id = *std::exchange(pending_, std::nullopt);
  OnPurchased onDone = std::exchange(onDone_, nullptr);
  // Counted before the callback, which therefore sees the new total in Completed().
  if (outcome == PurchaseOutcome::Completed) ++completed_;
  static constexpr const char* kNames[] = {"completed", "failed", "cancelled"};
  engine::Log::Info("[STORE] purchase of ", id, " ", kNames[static_cast<int>(outcome)]);
  if (onDone) onDone(id, outcome, reason);
}

}  // namespace services

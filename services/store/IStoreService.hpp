#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// One product the platform's store sells for money.
struct StoreProduct {
  std::string id;
  std::string title;
  double price = 0;
  std::string isoCurrencyCode = "USD";
  // The amount as the store shows it, "4.99".
  std::string LocalizedPriceString() const;
};

enum class PurchaseOutcome { Completed = 0, Failed = 1, Cancelled = 2 };

// "complete", "fail", "cancel"; "ask" (leave it to the player) is nothing.
std::optional<PurchaseOutcome> ParsePurchaseOutcome(std::string_view text);

// The platform's store for purchases with money. A purchase answers once, later, through its
// callback: completed (the product is the player's and must be granted), failed or cancelled.
class IStoreService {
 public:
  using OnPurchased =
      std::function<void(const std::string& productId, PurchaseOutcome outcome, const std::string& reason)>;

  virtual ~IStoreService() = default;
  // The products on sale with their prices.
  virtual void SetProducts(std::vector<StoreProduct> products) = 0;
  // Nothing for a product the store does not sell.
  virtual const StoreProduct* FindProduct(std::string_view productId) const = 0;
  // False, without a callback, for an unknown product or while another purchase is open.
  virtual bool Purchase(std::string_view productId, OnPurchased onDone) = 0;

  // The purchase waiting for the player's answer, for the screen that asks; nothing when none.
  virtual const StoreProduct* Pending() const = 0;
  virtual void Confirm() = 0;
  virtual void Cancel() = 0;
};

// Stands in for the platform's store; nothing is ever charged. Without an outcome set, a purchase
// waits for the player to confirm or cancel it in the confirmation dialog; with one (from
// `SetOutcome`, or "store_outcome" in "remote-config.json": ask, complete, fail or cancel) every
// purchase answers so at once, which is how runs without a window and tests buy.
class LocalStoreService final : public IStoreService {
 public:
  static constexpr const char* kRemoteKey = "store_outcome";

  void SetProducts(std::vector<StoreProduct> products) override;
  const StoreProduct* FindProduct(std::string_view productId) const override;
  bool Purchase(std::string_view productId, OnPurchased onDone) override;
  const StoreProduct* Pending() const override;
  void Confirm() override;
  void Cancel() override;

  void SetOutcome(std::optional<PurchaseOutcome> outcome) { outcome_ = outcome; }
  // The outcome set or configured; nothing: ask the player.
  std::optional<PurchaseOutcome> Outcome() const;
  int Completed() const { return completed_; }

 private:
  void Finish(PurchaseOutcome outcome, const std::string& reason);

  std::vector<StoreProduct> products_;
  std::optional<std::optional<PurchaseOutcome>> outcome_;  // set: overrides the configuration
  std::optional<std::string> pending_;
  OnPurchased onDone_;
  int completed_ = 0;
};

}  // namespace services

#pragma once

namespace game {

// The secondary advert network's bridge.
class BidNetworkManager {
 public:
  // Initialises the secondary network (testing and logging on); called last by the boot
  // component when it is created.
  static void Init();
  static bool initialized() { return initialized_; }

 private:
  static inline bool initialized_ = false;
};

}  // namespace game

#include "game/store/adverts/BidNetworkManager.hpp"

#include "engine/core/Log.hpp"

namespace game {

void BidNetworkManager::Init() {
  initialized_ = true;
  engine::Log::Info("secondary advert network: initialised (testing and logging on)");
}

}  // namespace game

/*
 * Starts the local game-services platform by checking and keeping the environment name, then
 * answering through a delayed operation.
 */
#include "services/gameservices/IGameServices.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"

namespace services {

OperationPtr LocalGameServices::Initialize(const std::string& environmentName) {
  // Checked first, so a refused call keeps the earlier environment.
  if (environmentName.empty()) throw std::invalid_argument("the environment name is empty");
  environment_ = environmentName;
  engine::Log::Info("game services: initialised for environment \"", environmentName, "\"");
  return ServiceOperation::After(0.1, true);
}

}  // namespace services

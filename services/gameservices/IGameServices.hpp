#pragma once

#include <string>

#include "services/ServiceOperation.hpp"

namespace services {

// The online game-services platform, initialised once with an environment name.
class IGameServices {
 public:
  virtual ~IGameServices() = default;
  // May throw std::invalid_argument for options it refuses (an empty environment name).
  virtual OperationPtr Initialize(const std::string& environmentName) = 0;
  virtual std::string environment() const = 0;
};

// Logs the initialisation and answers after a short simulated delay.
class LocalGameServices final : public IGameServices {
 public:
  OperationPtr Initialize(const std::string& environmentName) override;
  std::string environment() const override { return environment_; }

 private:
  std::string environment_;
};

}  // namespace services

#pragma once

#include "engine/data/Asset.hpp"

namespace game {

class Substage;

// Data that adds scene objects to a substage when its stage is built (bats, waves, props).
class SubstageDressing : public engine::Asset {
 public:
  virtual void Build(Substage& substage) const = 0;
};

}  // namespace game

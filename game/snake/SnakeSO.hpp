#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/snake/SegmentType.hpp"
#include "game/toolkit/types/ConvertedList.hpp"

namespace game {

// A snake definition: the kinds of its body segments (the one behind the head first) and its speed.
class SnakeSO : public engine::Asset {
 public:
  ConvertedList<std::string> typePerSegment;
  float speed = 1;
  float speedReturn = 0;
  COILFIRE_FIELDS(SnakeSO, typePerSegment, speed, speedReturn)

  void OnLoaded() override;
  // Unknown names are reported and become basic segments.
  std::vector<SegmentType> SegmentTypes() const;
  float Speed() const { return speed; }
  float SpeedReturn() const { return speedReturn; }
};

}  // namespace game

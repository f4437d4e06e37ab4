#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class SnakePath;
class SnakeSO;

// One substage of a stage: its path (and through it, its snake).
class Substage : public engine::Behaviour {
 public:
  float pathEntranceBalance = 0;
  SnakePath* Path();

 private:
  engine::Ref<SnakePath> _path;
};

// A stage's root: its substages and their per-substage settings.
class Stage : public engine::Behaviour {
 public:
  using SpeedCurve = std::function<float(float)>;

  Substage* CurrentSubstage() const;
  // The speed curve of the current substage; empty when there is none.
  SpeedCurve GetSpeedCurveMuiltiplier() const;
  // The hit-point multipliers of the current substage's segments; null when there are none.
  const std::vector<float>* GetSegmentsHpMultiplier() const;

  // Set in code until the data presets are wired in.
  std::vector<SpeedCurve> speedCurves;
  std::vector<std::vector<float>> segmentsHpMultipliers;
};

}  // namespace game

#include "game/stage/Stage.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/stage/SnakePath.hpp"

namespace game {

SnakePath* Substage::Path() {
  if (SnakePath* p = _path.Get()) return p;
  SnakePath* found = gameObject().GetComponentInChildren<SnakePath>(true);
  if (!found) {
    engine::Log::Error("Substage does not have a path");
    return nullptr;
  }
  _path.Reset(found);
  return found;
}

Substage* Stage::CurrentSubstage() const {
  for (Substage* s : gameObject().GetComponentsInChildren<Substage>(true))
    if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

namespace {
int CurrentIndex(const Stage& stage) {
  Substage* current = stage.CurrentSubstage();
  if (!current) return 0;
  int i = 0;
  for (Substage* s : stage.gameObject().GetComponentsInChildren<Substage>(true)) {
    if (s == current) return i;
    ++i;
  }
  return 0;
}
}  // namespace

Stage::SpeedCurve Stage::GetSpeedCurveMuiltiplier() const {
  if (speedCurves.empty()) return {};
  const int i = std::clamp(CurrentIndex(*this), 0, static_cast<int>(speedCurves.size()) - 1);
  return speedCurves[static_cast<std::size_t>(i)];
}

const std::vector<float>* Stage::GetSegmentsHpMultiplier() const {
  if (segmentsHpMultipliers.empty()) return nullptr;
  const int i = std::clamp(CurrentIndex(*this), 0, static_cast<int>(segmentsHpMultipliers.size()) - 1);
  return &segmentsHpMultipliers[static_cast<std::size_t>(i)];
}

}  // namespace game

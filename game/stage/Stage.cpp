/*
 * Tracks which substage is active and picks the settings that belong to it. The active flag of the
 * substage objects is the only record of the current one, and its index drives the lookups. Snakes
 * wrap around their list, while the other lists repeat their last entry. Found objects are cached
 * as references and searched for again once they are gone.
 */
#include "game/stage/Stage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/presets/AnimationCurvePreset.hpp"
#include "game/stage/presets/FloatCollectionPreset.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

namespace {

// The list must not be empty, so callers test that first. With three entries, index 7 gives the
// third, and -1, the index when no substage is active, gives the first.
template <class T>
T Clamped(const std::vector<T>& list, int index) {
  const int last = static_cast<int>(list.size()) - 1;
  return list[static_cast<std::size_t>(index < 0 ? 0 : index > last ? last : index)];
}

}  // namespace

SnakePath* Substage::Path() {
  if (SnakePath* cached = _path.Get()) return cached;
  SnakePath* found = gameObject().GetComponentInChildren<SnakePath>(true);
  if (!found) {
    engine::Log::Error("Substage does not have a path");
    return nullptr;
  }
  _path.Reset(found);
  return found;
}

std::vector<Substage*> Stage::Substages() {
  bool stale = _substages.empty();
  // One dead reference is enough to collect the children again, so that the indices match the
  // hierarchy.
  for (const auto& s : _substages) stale = stale || !s.Get();
  if (stale) {
    _substages.clear();
    for (engine::Transform* child : transform().children())
      if (auto* s = child->gameObject().GetComponent<Substage>()) _substages.emplace_back(s);
  }
  std::vector<Substage*> out;
  for (const auto& s : _substages)
    if (Substage* live = s.Get()) out.push_back(live);
  return out;
}

Substage* Stage::CurrentSubstage() {
  for (Substage* s : Substages())
    if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

int Stage::CurrentSubstageIndex() {
  const std::vector<Substage*> all = Substages();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]->isActiveAndEnabled()) return static_cast<int>(i);
  return -1;
}

void Stage::SetCurrentSubstageIndex(int value) {
  const std::vector<Substage*> all = Substages();
  for (Substage* s : all) s->gameObject().SetActive(false);
  // A negative value leaves all substages off. Past the end the index wraps: with three substages,
  // 3 activates the first again.
  if (value < 0 || all.empty()) return;
  all[static_cast<std::size_t>(value) % all.size()]->gameObject().SetActive(true);
}

SnakeSO* Stage::CurrentSnakeSO() {
  if (snakes.empty()) return nullptr;
  const int count = static_cast<int>(snakes.size());
  const int index = CurrentSubstageIndex();
  // Adding count before the second remainder keeps the index from being negative. With three
  // snakes, substage index 4 uses entry 1, and -1 uses entry 2.
  return snakes[static_cast<std::size_t>(((index % count) + count) % count)].Get();
}

bool Stage::HideChest(int substageID) const { return hideChests.empty() ? false : Clamped(hideChests, substageID); }

bool Stage::InvisiblePath(int substageID) const {
  return invisiblePaths.empty() ? false : Clamped(invisiblePaths, substageID);
}

const engine::AnimationCurve* Stage::GetSpeedCurve(int substageID) const {
  if (speedCurveMuiltipliers.empty()) return nullptr;
  const AnimationCurvePreset* preset = Clamped(speedCurveMuiltipliers, substageID).Get();
  // A curve without keys counts as no curve, so a caller never gets one with nothing to evaluate.
  return preset && !preset->Curve().keys.empty() ? &preset->Curve() : nullptr;
}

Stage::SpeedCurve Stage::GetSpeedCurveMuiltiplier(int substageID) const {
  const engine::AnimationCurve* curve = GetSpeedCurve(substageID);
  if (!curve) return {};
  // The returned function may be kept for long, so it holds a reference to the preset instead of a
  // pointer to its curve. If the preset is gone by the time of a call, the answer is 1, which
  // changes nothing as a multiplier.
  engine::Ref<AnimationCurvePreset> owner(Clamped(speedCurveMuiltipliers, substageID).Get());
  return [owner](float p) {
    const AnimationCurvePreset* preset = owner.Get();
    return preset ? preset->Curve().Evaluate(p) : 1.0f;
  };
}

const std::vector<float>* Stage::GetSegmentsHpMultiplier(int substageID) const {
  if (segmentsHpMultipliers.empty()) return nullptr;
  const FloatCollectionPreset* preset = Clamped(segmentsHpMultipliers, substageID).Get();
  return preset ? &preset->Collection() : nullptr;
}

}  // namespace game

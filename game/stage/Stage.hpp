#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

class SnakePath;
class SnakeSO;
}  // namespace game
namespace engine {
class AnimationCurve;
}  // namespace engine
namespace game {
class AnimationCurvePreset;
class FloatCollectionPreset;

// The side of the play area a path runs on; the scenery picks its side props by it.
enum class TypeSpline { None = 0, Left = 1, Right = 2, Middle = 3 };
COILFIRE_ENUM_NAMES(TypeSpline, None, Left, Right, Middle)

// One substage of a stage: its path (and through it, its snake).
class Substage : public engine::Behaviour {
 public:
  float pathEntranceBalance = 0;
  bool WantsUpdate() const override { return false; }
  // The cached path, else the first in the children; logged when there is none.
  SnakePath* Path();

 private:
  engine::Ref<SnakePath> _path;
};

// A stage's root: its substages (one active at a time) and their per-substage settings.
class Stage : public engine::Behaviour {
 public:
  using SpeedCurve = std::function<float(float)>;

  std::vector<engine::AssetRef<SnakeSO>> snakes;
  std::vector<bool> hideChests;
  std::vector<bool> invisiblePaths;
  // Perk names never offered during this stage.
  std::vector<std::string> perksToExclude;
  // The ScriptedPerks asset of this stage's fixed offers; empty for none.
  std::string scriptedPerks;
  std::vector<engine::AssetRef<AnimationCurvePreset>> speedCurveMuiltipliers;
  std::vector<engine::AssetRef<FloatCollectionPreset>> segmentsHpMultipliers;

  bool WantsUpdate() const override { return false; }

  // The substage children in hierarchy order, inactive ones included; a copy each call.
  std::vector<Substage*> Substages();
  Substage* CurrentSubstage();
  int CurrentSubstageIndex();
  // Deactivates every substage, then activates the one at value mod count (none below 0).
  void SetCurrentSubstageIndex(int value);
  // Null when the list is empty.
  SnakeSO* CurrentSnakeSO();

  bool HideChest(int substageID) const;
  bool HideChest() { return HideChest(CurrentSubstageIndex()); }
  bool InvisiblePath(int substageID) const;
  bool InvisiblePath() { return InvisiblePath(CurrentSubstageIndex()); }
  // The preset's curve at the clamped index; null when the list or the entry is empty.
  const engine::AnimationCurve* GetSpeedCurve(int substageID) const;
  // The same curve as a function; empty without a curve.
  SpeedCurve GetSpeedCurveMuiltiplier(int substageID) const;
  SpeedCurve GetSpeedCurveMuiltiplier() { return GetSpeedCurveMuiltiplier(CurrentSubstageIndex()); }
  // The preset's multipliers at the clamped index; null when the list or the entry is empty.
  const std::vector<float>* GetSegmentsHpMultiplier(int substageID) const;
  const std::vector<float>* GetSegmentsHpMultiplier() { return GetSegmentsHpMultiplier(CurrentSubstageIndex()); }

 private:
  std::vector<engine::Ref<Substage>> _substages;
};

}  // namespace game

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/data/onboarding/OnboardingCondition.hpp"
#include "game/toolkit/ids/ObjectReference.hpp"

namespace game {

// A feature of the menu announced once, when its conditions first hold. Its unlock lives in the
// integer preference "Feature" + FormatToPascalCase(keyName) + "Unlocked" (1 when unlocked).
class FeatureUnlock : public engine::Asset {
 public:
  std::string icon;  // sprite name
  std::string title;
  std::string name;
  ObjectReference buttonUnlock;
  std::string keyName;
  std::vector<std::unique_ptr<OnboardingCondition>> conditions;
  COILFIRE_FIELDS(FeatureUnlock, icon, title, name, buttonUnlock, keyName, conditions)

  std::string UnlockedKey() const;
  bool IsUnlocked() const;
  void SetIsUnlocked(bool unlocked);
  void MarkAsUnlocked() { SetIsUnlocked(true); }
  // Not unlocked yet and every condition holds (asked only, in order).
  bool AreConditionsMet();
};

}  // namespace game

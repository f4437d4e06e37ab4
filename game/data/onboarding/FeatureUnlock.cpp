/*
 * Keeps a feature's unlock flag in PlayerPrefs and reports when a still locked feature has all its
 * conditions met; AreConditionsMet stores nothing, so the caller has to mark the feature unlocked.
 */
#include "game/data/onboarding/FeatureUnlock.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/toolkit/helpers/StringUtils.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(FeatureUnlock, engine::Asset);

std::string FeatureUnlock::UnlockedKey() const {
  return "Feature" + StringUtils::FormatToPascalCase(keyName) + "Unlocked";
}

bool FeatureUnlock::IsUnlocked() const { return engine::PlayerPrefs::GetInt(UnlockedKey(), 0) == 1; }

void FeatureUnlock::SetIsUnlocked(bool unlocked) { engine::PlayerPrefs::SetInt(UnlockedKey(), unlocked ? 1 : 0); }

bool FeatureUnlock::AreConditionsMet() {
  if (IsUnlocked()) return false;
  // An empty list, or one with only null entries, counts as met.
  for (const auto& c : conditions)
    if (c && !c->IsConditionMet()) return false;
  return true;
}

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/data/onboarding/FeatureUnlock.hpp"

namespace game {

class FeatureUnlock;
class UIFeatureUnlockItem;

// Announces the menu's newly available features one after the other; only once none is left is
// it completed, and only then may a tutorial start.
class UIFeatureUnlockPopup : public engine::Behaviour {
 public:
  std::vector<engine::AssetRef<FeatureUnlock>> featureUnlock;
  engine::Ref<UIFeatureUnlockItem> featureItem;
  float startDelay = 0.5f;  // scaled seconds after the first frame
  COILFIRE_FIELDS(UIFeatureUnlockPopup, featureUnlock, startDelay)

  void Start() override;
  bool WantsUpdate() const override { return false; }

  // Announces the next pending feature, or completes the popup when none is pending.
  void StartFeatureUnlocked();
  bool IsCompleted() const { return isCompleted; }

 private:
  engine::Routine FirstAnnouncement();
  bool isCompleted = false;
  engine::Subscription continuation_;  // the item's end of an announcement asks for the next
};

// The win screen's list of features that are ready to be announced in the menu. Listing them
// does not unlock them.
class UIFeatureUnlockWin : public engine::Behaviour {
 public:
  std::vector<engine::AssetRef<FeatureUnlock>> featureUnlock;
  engine::TemplateRef prefabFeatureUnlockItem;  // a template whose root carries a UIFeatureUnlockItem
  engine::Ref<engine::GameObject> containerFeature;
  COILFIRE_FIELDS(UIFeatureUnlockWin, featureUnlock, prefabFeatureUnlockItem)

  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game

/*
 * Two readers of a feature list. The popup works as a chain: it fills the item, activates it, and
 * the item's end event asks for the next feature until none is pending. The win screen's list
 * makes one entry for each ready feature in a single pass and marks nothing.
 */
#include "game/screens/onboarding/UIFeatureUnlockPopup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/data/onboarding/FeatureUnlock.hpp"
#include "game/screens/onboarding/UIFeatureUnlockItem.hpp"
#include "game/toolkit/ui/RectTransformHelper.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIFeatureUnlockPopup, engine::Behaviour);
COILFIRE_REGISTER_CLASS(UIFeatureUnlockWin, engine::Behaviour);

void UIFeatureUnlockPopup::Start() {
  if (UIFeatureUnlockItem* item = featureItem.Get())
    continuation_ = item->announcementEnded.Subscribe([this] { StartFeatureUnlocked(); });
  StartRoutine(FirstAnnouncement());
}

engine::Routine UIFeatureUnlockPopup::FirstAnnouncement() {
  co_await engine::WaitForSeconds(startDelay);
  StartFeatureUnlocked();
}

void UIFeatureUnlockPopup::StartFeatureUnlocked() {
  UIFeatureUnlockItem* item = featureItem.Get();
  if (!item) return;
  FeatureUnlock* chosen = nullptr;
  // The first ready feature in list order wins; the others wait for a later round.
  for (const auto& f : featureUnlock)
    if (f && f->AreConditionsMet() && !chosen) chosen = f.Get();
  if (!chosen) {
    isCompleted = true;
    return;
  }
  item->SetTitle(chosen->title);
  item->SetName(chosen->name);
  item->SetIcon(chosen->icon);
  if (engine::GameObject* button = chosen->buttonUnlock.Resolve()) {
    item->SetDestiny(Brightforge::Helpers::RectTransformHelper::WorldPosition(*button));
  } else {
    engine::Log::Error("Feature '", chosen->keyName, "': its button '", chosen->buttonUnlock.objectID,
                       "' is not in this scene; the announcement stays where it is. Give buttonUnlock the id of a "
                       "button of the menu.");
  }
  // Marked when its announcement begins, not when it ends, so the round that follows the flight
  // moves on to another feature.
  chosen->MarkAsUnlocked();
  // This starts the flight, so it comes after the texts, the icon and the marker are in place.
  item->gameObject().SetActive(true);
}

void UIFeatureUnlockWin::Start() {
  engine::GameObject* container = containerFeature.Get();
  if (!container || !prefabFeatureUnlockItem) return;
  for (const auto& f : featureUnlock) {
    if (!f || !f->AreConditionsMet()) continue;
    engine::GameObject* made = engine::Instantiate(prefabFeatureUnlockItem, &container->transform());
    UIFeatureUnlockItem* item = made ? made->GetComponent<UIFeatureUnlockItem>() : nullptr;
    if (!item) continue;
    // Only title and icon are filled; the name stays as the template has it.
    item->SetTitle(f->title);
    item->SetIcon(f->icon);
  }
}

}  // namespace game

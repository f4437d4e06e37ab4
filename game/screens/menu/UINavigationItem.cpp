/*
 * Controls one tab button: its lock, its look, its red dot and what a tap does. The bar calls Init
 * to give it an index and a tab, then Select and Unselect as screens change; a tap goes back to
 * the bar through OpenScreen. currentState, written by VisualConfig, is the shared record of the
 * lock, and both Init and the bar's unlocking read it to decide whether the button may be pressed.
 */
#include "game/screens/menu/UINavigationItem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"

namespace game {

// Meant for one call per item, since each call adds another tap listener and a second one would
// raise OnMenuChanged twice per tap.
void UINavigationItem::Init(UINavigationBar& bar, int index, MenuTab newTab) {
  navigationBar.Reset(&bar);
  tab = newTab;
  if (Brightforge::ButtonBehaviour* b = btnOpen.Get()) {
    engine::Ref<UINavigationItem> self(this);
    b->AddListener(
        [self] {
          if (UINavigationItem* item = self.Get()) item->OpenScreen();
        },
        Brightforge::InteractionType::ClickUp, false);
  }
  // Keeps a lock that Start has already applied; if Init runs first, CheckLock can still lock the
  // button afterwards. Either order works.
  SetInteractable(currentState != ButtonState::Locked && currentState != ButtonState::Unreachable);
  myIndex = index;
}

void UINavigationItem::Start() { CheckLock(); }

// Only ever adds a lock; it never takes one away. No tutorial, or a completed one, leaves the
// button as it is.
void UINavigationItem::CheckLock() {
  Onboarding* tutorial = onboarding.Get();
  if (!tutorial || tutorial->IsCompleted()) return;
  const bool due = tutorial->ShouldStart();  // may mark a tutorial of a passed stage completed
  // The force-unlock stage opens the tab from that stage on, not on that stage alone.
  const bool forced = stageForceUnlock > 0 && StagesProgression::CurrentStageLevel() + 1 >= stageForceUnlock;
  // Completion is asked a second time because ShouldStart above may just have changed it.
  if (!forced && !due && !tutorial->IsCompleted()) Lock();
}

void UINavigationItem::Lock() {
  VisualConfig(ButtonState::Locked);
  SetInteractable(false);
}

void UINavigationItem::Select() {
  VisualConfig(ButtonState::Selected);
  SetInteractable(true);
  BattleAnimationActive(false);
}

// Sets the Normal state whatever the state was before, so leaving a tab also makes it pressable.
// The battle icon's animation is held back while a menu tutorial runs.
void UINavigationItem::Unselect() {
  VisualConfig(ButtonState::Normal);
  SetInteractable(true);
  BattleAnimationActive(!UIMenu::IsBoarding());
}

void UINavigationItem::Notification(bool canNotify) {
  if (engine::GameObject* dot = notification.Get(); dot && dot->activeSelf() != canNotify) dot->SetActive(canNotify);
}

bool UINavigationItem::HasNotification() const {
  engine::GameObject* dot = notification.Get();
  return dot && dot->activeSelf();
}

void UINavigationItem::OpenScreen() {
  if (tab == MenuTab::None) return;
  // The bar goes first, so listeners of OnMenuChanged already find its new selectedScreen. The
  // tracking event below is sent even if the bar dropped the request.
  if (UINavigationBar* bar = navigationBar.Get()) bar->UpdateScreen(tab);
  switch (tab) {
    case MenuTab::Home:
      PlayerTracking::SendEvent(TrackEventType::clickBattle);
      break;
    case MenuTab::CharacterUpgrades:
      PlayerTracking::SendEvent(TrackEventType::clickUpgrades);
      break;
    case MenuTab::Guns:
      PlayerTracking::SendEvent(TrackEventType::clickWeapons);
      break;
    case MenuTab::Store:
      PlayerTracking::SendEvent(TrackEventType::clickShop);
      break;
    case MenuTab::None:
      break;
  }
  OnMenuChanged.Raise(tab);
}

void UINavigationItem::BattleAnimationActive(bool active) {
  engine::Animator* animator = battleIconNotification.Get();
  // The animator decides for the whole effect: without one, the icon's material is left untouched
  // too.
  if (!animator) return;
  float value = 0;
  engine::Image* image = icon.Get();
  if (active && image && image->material) {
    value = image->material->GetFloat("_ShineSize");
    lastAlphaShine = value;
  }
  animator->SetBool("Select", !active);
  if (image && image->material) image->material->SetFloat("_ShineAlpha", value);
}

void UINavigationItem::VisualConfig(ButtonState state) {
  // Stored before the look is searched, so the lock logic stays right even if no look exists for
  // this state. With two looks for one state, the first is used.
  currentState = state;
  const StateButton* look = nullptr;
  for (const StateButton& s : stateButtons)
    if (s.state == state) {
      look = &s;
      break;
    }
  if (!look) return;  // an editor error: every state the bar uses has its look
  if (engine::LayoutElement* layout = layoutElement.Get()) {
    // The size goes through the layout element's preferred values, not the rectangle, so a parent
    // layout can give the button its room.
    layout->preferredWidth = look->sizeBackground.x;
    layout->preferredHeight = look->sizeBackground.y;
  }
  if (engine::Image* image = icon.Get()) {
    if (auto* r = image->gameObject().GetComponent<engine::RectTransform>()) {
      r->anchoredPosition = {look->positionIcon.x, look->positionIcon.y};
      r->sizeDelta = {look->sizeIcon.x, look->sizeIcon.y};
    }
    image->transform().SetLocalScale(look->scaleIcon);
    image->color = look->colorTransformIcon;
    image->sprite = look->icon;
  }
  // The background is the Image on this item's own object, separate from the icon reference above.
  if (engine::Image* background = gameObject().GetComponent<engine::Image>()) {
    background->color = look->colorBackground;
    background->sprite = look->background;
  }
  if (engine::Text* t = title.Get(); t && t->gameObject().activeSelf() != look->titleEnable)
    t->gameObject().SetActive(look->titleEnable);
}

void UINavigationItem::SetInteractable(bool interactable) {
  if (Brightforge::ButtonBehaviour* b = btnOpen.Get()) b->interactable = interactable;
}

}  // namespace game

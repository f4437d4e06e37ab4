#include "game/data/onboarding/ClickThroughPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/onboarding/OnboardingCondition.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ClickThroughPanel, engine::Behaviour);

namespace {

// Whether a press handed on would reach the button: it shows and is not locked.
bool TakesPress(engine::GameObject& target) {
  if (!target.activeInHierarchy()) return false;
  if (const auto* button = target.GetComponent<engine::Button>()) return button->IsInteractable();
  if (const auto* behaviour = target.GetComponent<Brightforge::ButtonBehaviour>())
    return behaviour->interactable && behaviour->isActiveAndEnabled();
  return true;
}

}  // namespace

void ClickThroughPanel::Awake() { panelBlocker.Reset(gameObject().GetComponent<engine::Image>()); }

void ClickThroughPanel::SetBlocking(bool blocking) {
  if (engine::Image* image = panelBlocker.Get()) image->raycastTarget = blocking;
}

void ClickThroughPanel::OnPointerClick(engine::PointerEventData& e) {
  ButtonClickCondition* condition = buttonClickCondition;
  if (!condition) return;
  const ObjectReference* reference = condition->ButtonReference();
  if (!reference) return;
  engine::GameObject* target = reference->Resolve();
  if (!target) {
    // The step's button is gone: the player must not stay stuck behind the blocker.
    SetBlocking(false);
    buttonClickCondition = nullptr;
    return;
  }
  const auto* rect = target->GetComponent<engine::RectTransform>();
  if (!rect || !engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, e.position)) return;
  // The one tap passed on is kept for a button that can take it: spent on one still hidden (the
  // hire button pops in late) or locked, it would leave the player behind the blocker for good.
  if (!TakesPress(*target)) return;
  SetBlocking(false);
  if (!condition->IsConditionMet()) {
    if (auto* button = target->GetComponent<engine::Button>())
      button->OnPointerClick(e);
    else if (auto* behaviour = target->GetComponent<Brightforge::ButtonBehaviour>())
      behaviour->OnPointerUp(e);
  }
  SetBlocking(true);
  buttonClickCondition = nullptr;
}

}  // namespace game

#include "game/screens/onboarding/HelperTutorialLock.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/toolkit/ids/ObjectReference.hpp"
#include "game/toolkit/ui/RectTransformHelper.hpp"

namespace game {

using Brightforge::Helpers::RectTransformHelper;

void HelperTutorialLock::SetButtons(const std::vector<engine::Ref<engine::Button>>& buttons, bool interactable) {
  for (const auto& b : buttons)
    if (engine::Button* button = b.Get()) button->interactable = interactable;
}

void HelperTutorialLock::SetMenu(bool locked, const std::vector<engine::Ref<engine::Button>>& buttons,
                                 UINavigationBar* bar, bool ownButtons) {
  if (ownButtons) SetButtons(buttons, !locked);
  if (UIMenu* menu = UIMenu::Instance())
    if (engine::Button* play = menu->BtnPlay()) play->interactable = !locked;
  if (!bar) return;
  if (locked)
    bar->LockInteractionForAllButtons(false);
  else
    bar->UnlockInteractionForAllButtons();
}

void HelperTutorialLock::MovePointer(engine::GameObject* pointer, const engine::Vector3& position, float timer) {
  if (!pointer) return;
  pointer->SetActive(true);
  if (timer <= 0) {
    RectTransformHelper::SetWorldPosition(*pointer, position);
    return;
  }
  if (auto* rect = pointer->GetComponent<engine::RectTransform>()) {
    engine::Ref<engine::RectTransform> r(rect);
    const engine::Vector3 from = rect->position();
    engine::DOVirtual::Float(0, 1, timer, [r, from, position](float k) {
      if (engine::RectTransform* p = r.Get()) p->SetPosition(from + (position - from) * k);
    }).SetLink(*pointer);
  } else {
    engine::DOMove(pointer->transform(), position, timer);
  }
}

void HelperTutorialLock::PointAt(engine::GameObject* pointer, const engine::GameObject& target,
                                 const engine::Vector3& offset, float angle) {
  if (!pointer) return;
  pointer->transform().SetEulerAngles({0, 0, angle});
  MovePointer(pointer, RectTransformHelper::WorldPosition(target) + offset, 0);
}

UINavigationBar* HelperTutorialLock::Bar(engine::Ref<UINavigationBar>& bar) {
  if (!bar) bar.Reset(engine::World::Current().FirstLive<UINavigationBar>());
  return bar.Get();
}

engine::GameObject* HelperTutorialLock::Hand(engine::Ref<engine::GameObject>& pointer) {
  if (!pointer) {
    ObjectReference hand;
    hand.objectID = "Onboarding Hand";
    pointer.Reset(hand.Resolve());
  }
  return pointer.Get();
}

}  // namespace game

#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
class Image;
}

namespace game {

class ButtonClickCondition;

// On a tutorial's full-screen blocker: every tap lands here, and the one tap that falls inside
// the current step's button is handed on to that button.
class ClickThroughPanel : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void Awake() override;
  bool WantsUpdate() const override { return false; }

  void SetCurrentButton(ButtonClickCondition* condition) { buttonClickCondition = condition; }
  ButtonClickCondition* CurrentButton() const { return buttonClickCondition; }
  void OnPointerClick(engine::PointerEventData& e) override;

 private:
  void SetBlocking(bool blocking);

  // The condition belongs to a step asset that outlives the scene's panels.
  ButtonClickCondition* buttonClickCondition = nullptr;
  engine::Ref<engine::Image> panelBlocker;
};

}  // namespace game

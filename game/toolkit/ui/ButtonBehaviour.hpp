#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/toolkit/events/Callback.hpp"
#include "game/toolkit/ui/UIElement.hpp"

namespace Brightforge {

enum class InteractionType { ClickUp = 0, ClickDown = 1, Enter = 2, Exit = 3 };
enum class ButtonAnimation { Shake = 0, Punch = 1, Yoyo = 2, None = 3 };
enum class ButtonType { None = 0, SimpleClick = 1, PrizeClick = 2, PurchaseClick = 3, Close = 4 };
COILFIRE_ENUM_NAMES(InteractionType, ClickUp, ClickDown, Enter, Exit)
COILFIRE_ENUM_NAMES(ButtonAnimation, Shake, Punch, Yoyo, None)
COILFIRE_ENUM_NAMES(ButtonType, None, SimpleClick, PrizeClick, PurchaseClick, Close)

// One row of a button's feedback table.
struct FeedbackActions {
  ButtonAnimation buttonFeedback = ButtonAnimation::None;
  InteractionType interactionType = InteractionType::ClickUp;
  ButtonType buttonType = ButtonType::None;
  std::string audioClip;
  // Plays only when the interaction is declined (the button is not interactable).
  bool declinedInteraction = false;
  COILFIRE_FIELDS(FeedbackActions, buttonFeedback, interactionType, buttonType, audioClip, declinedInteraction)
};

// A button driven by the pointer callbacks: down, up, enter and exit become four interactions
// with tweened feedback and listeners; it can decline, lock after one click, be the only button
// that reacts, and be awaited.
class ButtonBehaviour : public UIElement,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
 public:
  using Action = game::Callback<>;

  bool interactable = true;
  std::vector<FeedbackActions> feedbackActions;
  bool singleClick = false;
  bool clickable = true;
  COILFIRE_FIELDS(ButtonBehaviour, interactable, feedbackActions, singleClick)

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

  void AddListener(Action action, InteractionType interaction, bool singleClick);
  void RemoveListener(const Action& action, InteractionType interaction);
  void ClearListeners();
  int ListenerCount(InteractionType interaction) const;

  // Complete at the next accepted click-up (click-down). The button's own single-click setting
  // is kept, so a claim or purchase button stays single-click while a tutorial waits on it.
  engine::Task<void> OnClickUpAsync(bool callOnce);
  engine::Task<void> OnClickDownAsync(bool callOnce);

  // Makes this the only button that reacts until the interaction has happened once on it.
  void SetAsGlobalTarget(InteractionType interactionType, Action callback);
  static ButtonBehaviour* GlobalTarget() { return globalTarget().Get(); }
  static void SetGlobalTarget(ButtonBehaviour* b) { globalTarget() = b; }

  const std::vector<FeedbackActions>& FeedbackActionsTable() const { return feedbackActions; }
  engine::Image* Image();
  engine::Text* Text();

  // Runs one interaction as the pointer would (keyboard, tests).
  void Interact(InteractionType interaction);

 private:
  static engine::Ref<ButtonBehaviour>& globalTarget();
  std::vector<Action>& Listeners(InteractionType interaction);
  void Play(ButtonAnimation animation);
  engine::Task<void> AwaitInteraction(InteractionType interaction, bool callOnce);
  std::shared_ptr<Action> KeepSelfRemoving();
  void DropSelfRemoving(const std::weak_ptr<Action>& weak, InteractionType interaction);
  std::vector<std::shared_ptr<Action>> selfRemoving_;

  std::vector<Action> onClickDown_, onClickUp_, onEnter_, onExit_;
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Text> text_;
  engine::Tween yoyo_;
  bool scaleKnown_ = false;
  engine::Vector3 originalScale_{1, 1, 1};
};

}  // namespace Brightforge

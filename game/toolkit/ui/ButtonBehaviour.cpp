/*
 * Turns pointer events into interactions, and an accepted interaction into feedback tweens
 * followed by listener calls. Interact is the single gate: the click lock, the global target and
 * the interactable flag are tested there in that order. Awaiting a click and claiming the global
 * target are both built on ordinary listeners that can take themselves off again, with the owning
 * pointer kept in selfRemoving_ and only a weak one inside the listener. The global target is one
 * static reference shared by all buttons.
 */
#include "game/toolkit/ui/ButtonBehaviour.hpp"

#include <algorithm>

#include "engine/async/CompletionSource.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/tween/TransformTweens.hpp"

namespace Brightforge {

COILFIRE_REGISTER_CLASS(ButtonBehaviour, engine::Behaviour);

engine::Ref<ButtonBehaviour>& ButtonBehaviour::globalTarget() {
  static engine::Ref<ButtonBehaviour> target;
  return target;
}

std::vector<ButtonBehaviour::Action>& ButtonBehaviour::Listeners(InteractionType interaction) {
  switch (interaction) {
    case InteractionType::ClickDown:
      return onClickDown_;
    case InteractionType::Enter:
      return onEnter_;
    case InteractionType::Exit:
      return onExit_;
    case InteractionType::ClickUp:
    default:
      return onClickUp_;
  }
}

void ButtonBehaviour::OnPointerDown(engine::PointerEventData&) { Interact(InteractionType::ClickDown); }

void ButtonBehaviour::OnPointerUp(engine::PointerEventData& e) {
  if (e.dragging) return;  // a press that became a scroll is no click
  Interact(InteractionType::ClickUp);
}

void ButtonBehaviour::OnPointerEnter(engine::PointerEventData&) { Interact(InteractionType::Enter); }
void ButtonBehaviour::OnPointerExit(engine::PointerEventData&) { Interact(InteractionType::Exit); }

void ButtonBehaviour::Interact(InteractionType interaction) {
  if (interaction == InteractionType::ClickUp && !clickable) return;
  // While another button is the global target, this one ignores the interaction entirely, declined
  // feedback included.
  if (ButtonBehaviour* focus = GlobalTarget(); focus && focus != this) return;
  if (!interactable) {
    // A declined interaction plays its own rows and stops: no listener runs and the single-click
    // lock is not set.
    for (const FeedbackActions& row : feedbackActions)
      if (row.declinedInteraction && row.interactionType == interaction) Play(row.buttonFeedback);
    return;
  }
  for (const FeedbackActions& row : feedbackActions)
    if (!row.declinedInteraction && row.interactionType == interaction) Play(row.buttonFeedback);
  // A listener may destroy this button, so self is tested before each call and before the members
  // are touched again.
  const engine::Ref<ButtonBehaviour> self(this);
  // A snapshot: listeners may remove themselves (one-shot waits) while they are called.
  const std::vector<Action> listeners = Listeners(interaction);
  for (const Action& a : listeners) {
    if (!self) return;
    if (a.IsLive()) a();
  }
  // Locks click-ups only; down, enter and exit go on working. singleClick is read after the calls,
  // so an AddListener made by a listener can still change the outcome of this click.
  if (self && interaction == InteractionType::ClickUp && singleClick) clickable = false;
}

void ButtonBehaviour::Play(ButtonAnimation animation) {
  engine::RectTransform* rect = RectTransform();
  if (!rect) return;
  const engine::Ref<engine::RectTransform> r(rect);
  // Tweens can outlast the rect, so they hold a reference that may go empty: then the getter gives
  // zero and the setter does nothing.
  auto get = [r] { return r ? r->anchoredPosition : engine::Vector2(0); };
  auto set = [r](engine::Vector2 v) {
    if (r) r->anchoredPosition = v;
  };
  switch (animation) {
    case ButtonAnimation::Shake:
      engine::DOTween::Shake<engine::Vector2>(get, set, 0.5f, 1.0f, 10, 90, false, true).SetLink(gameObject());
      break;
    case ButtonAnimation::Punch:
      engine::DOTween::Punch<engine::Vector2>(get, set, {0, 1}, 1.0f, 10, 1, false).SetLink(gameObject());
      break;
    case ButtonAnimation::Yoyo: {
      // Shrinks and comes back to the button's own scale, so repeated feedback never leaves it small.
      engine::Transform& t = gameObject().transform();
      // The scale is taken once, at the first yoyo, before that tween has altered it. From scale 1
      // the tween runs to 0.5 and the second loop returns to 1.
      if (!scaleKnown_) {
        originalScale_ = t.localScale();
        scaleKnown_ = true;
      }
      // A yoyo still running would fight the new one and leave the button part-way.
      yoyo_.Kill();
      t.SetLocalScale(originalScale_);
      yoyo_ = engine::DOScale(t, originalScale_ * 0.5f, 1.0f)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(2, engine::LoopType::Yoyo)
                  .SetLink(gameObject());
      break;
    }
    case ButtonAnimation::None:
      break;
  }
}

void ButtonBehaviour::AddListener(Action action, InteractionType interaction, bool single) {
  // The flag belongs to the whole button, so the latest call decides it for every listener.
  singleClick = single;
  const int i = static_cast<int>(interaction);
  // Listeners() sends unknown values to the click-up list; this test keeps them out of it.
  if (i < 0 || i > 3) return;
  Listeners(interaction).push_back(std::move(action));
}

void ButtonBehaviour::RemoveListener(const Action& action, InteractionType interaction) {
  auto& list = Listeners(interaction);
  auto it = std::find(list.begin(), list.end(), action);
  if (it != list.end()) list.erase(it);
}

void ButtonBehaviour::ClearListeners() {
  onClickDown_.clear();
  onClickUp_.clear();
  onEnter_.clear();
  onExit_.clear();
}

int ButtonBehaviour::ListenerCount(InteractionType interaction) const {
  return static_cast<int>(const_cast<ButtonBehaviour*>(this)->Listeners(interaction).size());
}

engine::Task<void> ButtonBehaviour::AwaitInteraction(InteractionType interaction, bool callOnce) {
  engine::CompletionSource<void> source;
  // The holder is created empty and filled afterwards because the listener needs a weak pointer to
  // its own holder.
  const std::shared_ptr<Action> holder = KeepSelfRemoving();
  const engine::Ref<ButtonBehaviour> self(this);
  *holder = Action([source, weak = std::weak_ptr<Action>(holder), self, interaction, callOnce]() mutable {
    source.TrySetResult();
    if (callOnce && self) self->DropSelfRemoving(weak, interaction);
  });
  // Keeps the button's single-click setting (the listener alone must not turn it off).
  const bool keep = singleClick;
  // The list gets a copy; the kept one is what DropSelfRemoving compares with to find it. With
  // callOnce false the listener stays after the wait has ended.
  AddListener(*holder, interaction, keep);
  engine::Task<void> waiting = source.Task();
  co_await std::move(waiting);
}

engine::Task<void> ButtonBehaviour::OnClickUpAsync(bool callOnce) {
  return AwaitInteraction(InteractionType::ClickUp, callOnce);
}
engine::Task<void> ButtonBehaviour::OnClickDownAsync(bool callOnce) {
  return AwaitInteraction(InteractionType::ClickDown, callOnce);
}

void ButtonBehaviour::SetAsGlobalTarget(InteractionType interactionType, Action callback) {
  globalTarget() = this;
  const std::shared_ptr<Action> holder = KeepSelfRemoving();
  const engine::Ref<ButtonBehaviour> self(this);
  *holder = Action([callback, weak = std::weak_ptr<Action>(holder), self, interactionType]() mutable {
    if (callback.IsLive()) callback();
    if (self) {
      // The callback may already have made another button the target, and that choice must
      // survive.
      if (globalTarget().Get() == self.Get()) globalTarget() = nullptr;
      self->DropSelfRemoving(weak, interactionType);
    }
  });
  AddListener(*holder, interactionType, singleClick);
}

// Listeners that remove themselves are kept here and hold themselves only weakly, so nothing
// outlives the button.
std::shared_ptr<ButtonBehaviour::Action> ButtonBehaviour::KeepSelfRemoving() {
  selfRemoving_.push_back(std::make_shared<Action>());
  return selfRemoving_.back();
}

void ButtonBehaviour::DropSelfRemoving(const std::weak_ptr<Action>& weak, InteractionType interaction) {
  // The lock keeps the action alive through both removals, and an expired pointer means it was
  // dropped before.
  const std::shared_ptr<Action> holder = weak.lock();
  if (!holder) return;
  RemoveListener(*holder, interaction);
  std::erase(selfRemoving_, holder);
}

engine::Image* ButtonBehaviour::Image() {
  // Looked up on first use and again whenever the reference has gone empty.
  if (!image_) image_ = gameObject().GetComponent<engine::Image>();
  return image_.Get();
}

engine::Text* ButtonBehaviour::Text() {
  if (!text_) text_ = gameObject().GetComponentInChildren<engine::Text>(true);
  return text_.Get();
}

}  // namespace Brightforge

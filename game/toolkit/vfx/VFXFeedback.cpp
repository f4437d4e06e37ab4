/*
 * Takes a floating text through one showing: Setup picks the look, writes the text and starts a
 * routine that moves the object, shrinks it, then resets and releases it. Retire cuts this short
 * but ends in the same reset. A slot stores the object together with its showing count, so it
 * retires only the showing it started.
 */
#include "game/toolkit/vfx/VFXFeedback.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/tween/Tween.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"

namespace game {

// No particle system: the text's life is driven by Setup alone.
void VFXFeedback::Awake() {
  // The map copies the four references, so they have to be filled in before Awake.
  feedbackObjects.clear();
  feedbackObjects.emplace(FeedbackType::Normal, feedbackNormal);
  feedbackObjects.emplace(FeedbackType::Critical, feedbackCritical);
  feedbackObjects.emplace(FeedbackType::Heal, feedbackHeal);
  feedbackObjects.emplace(FeedbackType::Regen, feedbackRegen);
}

void VFXFeedback::Setup(FeedbackType type, const std::string& feedback, float rangeX, float rangeY,
                        float durationMoveUp, float durationDisappear) {
  // The look comes first because SetLabel writes into the text that currentFeedback selects.
  SetFeedback(type);
  SetLabel(feedback);
  showing_ = true;
  ++showingId_;
  StartRoutine(FloatAndReturn(rangeX, rangeY, durationMoveUp, durationDisappear));
}

void VFXFeedback::Retire() {
  // A number that has already gone back must not be released a second time.
  if (!showing_) return;
  // Both the routine and the tween have to end: the routine would release the object again later,
  // and the tween would go on moving it.
  StopAllRoutines();
  engine::DOKill(transform());
  ResetAndRelease();
}

void VFXFeedback::ResetAndRelease() {
  showing_ = false;
  transform().SetPosition(engine::Vector3(0, 0, 0));
  // The shrink ends at scale 0, so without this reset the next showing would be invisible.
  transform().SetLocalScale(engine::Vector3(1, 1, 1));
  ReleaseToPool();
}

VFXFeedback* VFXFeedbackSlot::Show(const VFXTypeSO* kind, const engine::Vector3& position,
                                   VFXFeedback::FeedbackType type, const std::string& text, float rangeX, float rangeY,
                                   float durationMoveUp, float durationDisappear) {
  // If the slot stored id 4 and the pooled object has since been set up elsewhere as id 5, the
  // mismatch leaves that newer showing alone.
  if (VFXFeedback* previous = showing_.Get(); previous && previous->ShowingId() == showingId_) previous->Retire();
  showing_.Reset(nullptr);
  auto* number = dynamic_cast<VFXFeedback*>(VFXManager::GetVFX(kind, position));
  if (!number) return nullptr;
  number->Setup(type, text, rangeX, rangeY, durationMoveUp, durationDisappear);
  showing_.Reset(number);
  showingId_ = number->ShowingId();
  return number;
}

void VFXFeedback::SetFeedback(FeedbackType type) {
  currentFeedback = type;
  for (auto& [kind, text] : feedbackObjects)
    if (engine::WorldText* t = text.Get()) t->gameObject().SetActive(kind == type);
}

void VFXFeedback::SetLabel(const std::string& feedback) {
  if (engine::WorldText* t = GetCurrentFeedback()) t->text = feedback;
}

engine::WorldText* VFXFeedback::GetCurrentFeedback() const {
  auto it = feedbackObjects.find(currentFeedback);
  return it == feedbackObjects.end() ? nullptr : it->second.Get();
}

engine::Routine VFXFeedback::FloatAndReturn(float rangeX, float rangeY, float durationMoveUp, float durationDisappear) {
  const float dx = engine::Random::Range(-rangeX, rangeX);
  // With rangeX 0.3 and rangeY 1, the text drifts up to 0.3 to either side and rises by 1 to 1.5.
  const float dy = engine::Random::Range(rangeY, rangeY + 0.5f);
  const engine::Vector3 from = transform().position();
  const engine::Tween up = engine::DOMove(transform(), from + engine::Vector3(dx, dy, 0), durationMoveUp);
  co_await engine::WaitForCompletionRoutine(up);
  const engine::Tween shrink = engine::DOScale(transform(), 0.0f, durationDisappear);
  co_await engine::WaitForCompletionRoutine(shrink);
  ResetAndRelease();
}

COILFIRE_REGISTER_CLASS(VFXFeedback, VFXBehavior);

}  // namespace game

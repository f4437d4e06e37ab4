/*
 * Plays one announcement: the item stands for a while, its origin object shrinks as it flies to
 * the marker, then it is put back, hidden, and the end is raised. Activating the object is what
 * plays it, so texts, icon and marker are to be set beforehand. The same item can be played again
 * and again.
 */
#include "game/screens/onboarding/UIFeatureUnlockItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/toolkit/ui/RectTransformHelper.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIFeatureUnlockItem, engine::Behaviour);

using Brightforge::Helpers::RectTransformHelper;

void UIFeatureUnlockItem::Start() {
  started_ = true;
  if (engine::GameObject* o = origin.Get()) startPosition = RectTransformHelper::WorldPosition(*o);
  // An item made for a list (the win screen) has no marker to fly to and simply stays.
  if (destiny) StartRoutine(Announce());
}

// The first activation is left to Start, which records startPosition before the flight; without
// started_ two flights could run at once.
void UIFeatureUnlockItem::OnEnable() {
  if (started_ && destiny) StartRoutine(Announce());
}

engine::Routine UIFeatureUnlockItem::Announce() {
  co_await engine::WaitForSeconds(holdSeconds);
  engine::GameObject* from = origin.Get();
  engine::GameObject* to = destiny.Get();
  if (from && to) {
    const engine::Vector3 a = RectTransformHelper::WorldPosition(*from);
    const engine::Vector3 b = RectTransformHelper::WorldPosition(*to);
    // Position and scale follow the same fraction: 0.25 of 0.5 seconds gives k 0.5, half the way
    // at scale 0.65. The origin is fetched anew each frame, as it may be gone after a wait.
    for (float t = 0; t < flySeconds; t += engine::Time::deltaTime()) {
      const float k = t / flySeconds;
      if (engine::GameObject* o = origin.Get()) {
        RectTransformHelper::SetWorldPosition(*o, a + (b - a) * k);
        o->transform().SetLocalScale(engine::Vector3(1 - 0.7f * k));
      }
      co_await engine::NextFrame();
    }
  }
  ResetPosition();
  if (engine::GameObject* o = origin.Get()) o->transform().SetLocalScale(engine::Vector3(1));
  // Hiding comes before the event, because a listener may fill and activate this item again at
  // once; the other order would hide the next announcement.
  gameObject().SetActive(false);
  announcementEnded.Raise();
}

void UIFeatureUnlockItem::SetIcon(const std::string& sprite) {
  for (const auto& image : iconsFeature)
    if (engine::Image* i = image.Get()) i->sprite = sprite;
}

void UIFeatureUnlockItem::SetName(const std::string& text) {
  if (engine::Text* t = nameFeature.Get(); t && !text.empty()) t->text = text;
}

void UIFeatureUnlockItem::SetTitle(const std::string& text) {
  if (engine::Text* t = titleFeature.Get(); t && !text.empty()) t->text = text;
}

void UIFeatureUnlockItem::SetDestiny(const engine::Vector3& position) {
  if (engine::GameObject* d = destiny.Get()) RectTransformHelper::SetWorldPosition(*d, position);
}

void UIFeatureUnlockItem::ResetPosition() {
  if (engine::GameObject* o = origin.Get()) RectTransformHelper::SetWorldPosition(*o, startPosition);
}

}  // namespace game

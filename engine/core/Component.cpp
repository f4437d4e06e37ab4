/*
 * Connects a component to its object and world. An enabled change runs from SetEnabled through
 * RefreshEnabled to the world, and routines start and stop in the world's scheduler with the
 * behaviour as host. Subscriptions sit in two lists, created on first use, which EndSubscriptions
 * empties by lifetime.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

bool Component::IsPendingDestroy() const { return pendingDestroy_ || gameObject_->IsPendingDestroy(); }

void Component::RefreshEnabled() {
  // No object is set before GameObject::Attach, which refreshes the component itself, so an
  // earlier SetEnabled only stores the flag.
  if (gameObject_) gameObject_->world().RefreshComponent(*this);
}

void Component::Own(Subscription subscription, bool whileEnabled) {
  if (!subscriptions_) subscriptions_ = std::make_unique<OwnedSubscriptions>();
  (whileEnabled ? subscriptions_->whileEnabled : subscriptions_->whileAlive).push_back(std::move(subscription));
}

void Component::EndSubscriptions(bool destroyed) {
  if (!subscriptions_) return;
  // Moved out first: ending one may run code that subscribes again.
  std::vector<Subscription> ending = std::move(subscriptions_->whileEnabled);
  subscriptions_->whileEnabled.clear();
  // Destroying the handles unsubscribes them; one added meanwhile lands in the member list and
  // stays.
  ending.clear();
  if (destroyed) {
    ending = std::move(subscriptions_->whileAlive);
    subscriptions_->whileAlive.clear();
    ending.clear();
  }
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored first, so code run by the refresh reads the new value.
  enabled_ = value;
  RefreshEnabled();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return world().routines().Start(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { world().routines().StopAllOf(*this); }
detail::RoutineAwait Behaviour::Nested(Routine routine) { return world().routines().Await(*this, std::move(routine)); }

}  // namespace engine

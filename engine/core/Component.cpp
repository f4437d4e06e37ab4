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
  if (gameObject_) gameObject_->world().RefreshComponent(*this);
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  RefreshEnabled();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return world().routines().Start(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { world().routines().StopAllOf(*this); }
detail::RoutineAwait Behaviour::Nested(Routine routine) { return world().routines().Await(*this, std::move(routine)); }

}  // namespace engine

/*
 * Lets callbacks that take no argument subscribe to a channel that carries an int. Registration
 * wraps the callback in a listener that drops the number, and adapters_ records which wrapper
 * belongs to which callback, so that unregistering can hand the base channel the same wrapper.
 */
#include "game/toolkit/events/GameEventSO.hpp"

#include <algorithm>

#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_DEBUGGABLE_CLASS(GameEventSO);
COILFIRE_DEBUGGABLE_CLASS_NAMED(GameEventPayloadSO, "GameEventPayloadSO`1");

void GameEventSO::RegisterListener(const SimpleListener& listener) {
  if (!listener) {
    GameEventPayloadSO<int>::RegisterListener(Listener());
    return;
  }
  const Listener adapter = Listener::Adapting(listener, [listener](int) { listener(); });
  // Pairs whose adapter the channel no longer contains are dropped first, so entries don't pile up
  // for subscriptions that ended by another route.
  std::erase_if(adapters_, [this](const Adapter& a) { return !Contains(a.adapter); });
  adapters_.push_back({listener, adapter});
  GameEventPayloadSO<int>::RegisterListener(adapter);
}

void GameEventSO::UnregisterListener(const SimpleListener& listener) {
  if (!listener) {
    GameEventPayloadSO<int>::UnregisterListener(Listener());
    return;
  }
  std::erase_if(adapters_, [this](const Adapter& a) { return !Contains(a.adapter); });
  // New pairs go to the back, so of two equal callbacks the older subscription is removed.
  const auto it =
      std::find_if(adapters_.begin(), adapters_.end(), [&](const Adapter& a) { return a.original == listener; });
  if (it == adapters_.end()) {
    // Not subscribed: the channel reports it and changes nothing.
    GameEventPayloadSO<int>::UnregisterListener(Listener([](int) {}));
    return;
  }
  // Copied out because the erase invalidates the iterator.
  const Listener adapter = it->adapter;
  adapters_.erase(it);
  GameEventPayloadSO<int>::UnregisterListener(adapter);
}

COILFIRE_REGISTER_CLASS(GameEventIntSO, engine::Asset);
COILFIRE_REGISTER_CLASS(GameEventXPStatSO, engine::Asset);
COILFIRE_REGISTER_CLASS(GameEventSO, engine::Asset);

}  // namespace game

/*
 * Looks a text key up in a map and runs the action bound to it.
 */
#include "game/toolkit/ui/KeyEventTrigger.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(KeyEventTrigger, engine::Behaviour);

void KeyEventTrigger::TriggerEvent(const std::string& key) {
  const auto found = events.find(key);
  if (found == events.end()) {
    engine::Log::Error("KeyEventTrigger: No event found for key ", key);
    return;
  }
  // Stored before the action runs, so the action already reads the new key through LastKey.
  lastKey_ = key;
  if (found->second) found->second();
}

}  // namespace game

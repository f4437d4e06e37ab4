#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// Switches an element's looks by a text key: the template that builds the element binds each key
// to what it shows, hides or plays.
class KeyEventTrigger : public engine::Behaviour {
 public:
  std::map<std::string, std::function<void()>> events;

  // Runs the key's action (nothing for an empty one); an unknown key is logged.
  void TriggerEvent(const std::string& key);
  const std::string& LastKey() const { return lastKey_; }
  bool WantsUpdate() const override { return false; }

 private:
  std::string lastKey_;
};

}  // namespace game

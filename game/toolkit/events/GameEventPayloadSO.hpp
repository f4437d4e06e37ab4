#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.hpp"
#include "game/toolkit/events/Callback.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace game {

// An event channel: a data asset standing for one kind of event. Raisers and listeners hold the
// same channel and never each other. Every operation writes a line through the debug logger.
template <class T>
class GameEventPayloadSO : public engine::Asset {
 public:
  using Listener = Callback<T>;

  void Raise(T value) {
    // The list as it was when the raise began; callbacks may change the list meanwhile.
    const std::shared_ptr<const std::vector<Listener>> snapshot = LiveList();
    const std::size_t count = snapshot ? snapshot->size() : 0;
    if (Debugger::IsActive()) {
      Debugger::Log(
          Format("[GameEvent] Event '{0}' triggered. Listeners registered: {1}.", name(), std::to_string(count)), this);
      if (count == 0) Debugger::LogWarning("[GameEvent] Event triggered, but no one is listening!", this);
      for (const Listener& l : *snapshot)
        Debugger::Log(Format("[GameEvent] Event triggered for: {0}", l.TargetText()), this);
    }
    for (const Listener& l : *snapshot) l(value);
  }

  void RegisterListener(const Listener& listener) {
    if (!listener) {
      Debugger::LogError(
          engine::Log::Join("[GameEvent] Attempt to register a null listener on the event '", name(), "'."), this);
      return;
    }
    if (Contains(listener)) {
      Debugger::LogWarning(engine::Log::Join("[GameEvent] Listener is already registered to the event '", name(), "'."),
                           this);
      return;
    }
    auto next = std::make_shared<std::vector<Listener>>(*LiveList());
    next->push_back(listener);
    onRaised_ = std::move(next);
    if (!Debugger::IsActive()) return;
    Debugger::Log(Format("[GameEvent] Listener registered at the event '{0}'. Target: {1}, Method: {2}", name(),
                         listener.TargetText(), listener.MethodName()),
                  this);
  }

  void UnregisterListener(const Listener& listener) {
    if (!listener) {
      Debugger::LogError(
          engine::Log::Join("[GameEvent] Attempt to unregister a null listener from the event '", name(), "'."), this);
      return;
    }
    if (!Contains(listener)) {
      Debugger::LogWarning(
          engine::Log::Join("[GameEvent] Attempting to unregister a listener that is not registered with the event '",
                            name(), "'."),
          this);
      return;
    }
    auto next = std::make_shared<std::vector<Listener>>(*LiveList());
    next->erase(std::find(next->begin(), next->end(), listener));
    onRaised_ = std::move(next);
    if (!Debugger::IsActive()) return;
    Debugger::Log(Format("[GameEvent] Listener unregistered from event '{0}'. Target: {1}, Method: {2}", name(),
                         listener.TargetText(), listener.MethodName()),
                  this);
  }

  // Subscribed callbacks whose targets are alive.
  int ListenerCount() const {
    const auto list = LiveList();
    return static_cast<int>(list->size());
  }
  bool Contains(const Listener& listener) const {
    const auto list = LiveList();
    return std::find(list->begin(), list->end(), listener) != list->end();
  }

 private:
  // Callbacks on destroyed objects count as gone (they would call freed memory).
  std::shared_ptr<const std::vector<Listener>> LiveList() const {
    if (!onRaised_) onRaised_ = std::make_shared<std::vector<Listener>>();
    if (std::any_of(onRaised_->begin(), onRaised_->end(), [](const Listener& l) { return !l.IsLive(); })) {
      auto next = std::make_shared<std::vector<Listener>>();
      for (const Listener& l : *onRaised_)
        if (l.IsLive()) next->push_back(l);
      onRaised_ = std::move(next);
    }
    return onRaised_;
  }

  static std::string Format(std::string text, const std::string& a, const std::string& b = {},
                            const std::string& c = {}) {
    const std::string args[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      const std::string tag = engine::Log::Join("{", i, "}");
      if (const auto at = text.find(tag); at != std::string::npos) text.replace(at, tag.size(), args[i]);
    }
    return text;
  }

  mutable std::shared_ptr<const std::vector<Listener>> onRaised_;
};

}  // namespace game

#pragma once

#include <vector>

#include "game/toolkit/events/GameEventPayloadSO.hpp"

namespace game {

class XPStatSO;

// A channel carrying an integer. No channel of this kind is used by the game.
class GameEventIntSO : public GameEventPayloadSO<int> {};

// The experience-drop channel: where and how much experience drops.
class GameEventXPStatSO : public GameEventPayloadSO<XPStatSO*> {};

// The parameterless channel, built on the integer one. Each registration wraps the callback in a
// new adapter, so registering the same callback twice subscribes it twice.
class GameEventSO : public GameEventPayloadSO<int> {
 public:
  using SimpleListener = Callback<>;

  void Raise() { GameEventPayloadSO<int>::Raise(0); }
  void RegisterListener(const SimpleListener& listener);
  // Removes one subscription made for an equal callback.
  void UnregisterListener(const SimpleListener& listener);

  using GameEventPayloadSO<int>::Raise;
  using GameEventPayloadSO<int>::RegisterListener;
  using GameEventPayloadSO<int>::UnregisterListener;

 private:
  struct Adapter {
    SimpleListener original;
    Listener adapter;
  };
  std::vector<Adapter> adapters_;
};

}  // namespace game

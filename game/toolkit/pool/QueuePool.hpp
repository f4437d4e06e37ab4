/*
 * Idle references enter a deque at the back and leave at the front, so reuse runs in the order
 * they were pushed.
 */
#pragma once

#include <deque>

#include "game/toolkit/pool/GenericPool.hpp"

namespace game {

// Hands out the copy that has been idle longest.
template <class T>
class QueuePool : public GenericPool<T> {
 public:
  using GenericPool<T>::GenericPool;

  int IdleCount() const override {
    int n = 0;
    for (const auto& r : q)
      if (r) ++n;
    return n;
  }

 protected:
  void PushIdleRef(engine::Ref<T> obj) override { q.push_back(std::move(obj)); }
  T* PopLive() override {
    while (!q.empty()) {
      engine::Ref<T> r = q.front();
      q.pop_front();
      // A reference whose object died while idle is dropped and the next tried.
      if (T* t = r.Get()) return t;
    }
    return nullptr;
  }

 private:
  std::deque<engine::Ref<T>> q;
};

}  // namespace game

/*
 * Idle references are pushed and popped at the same end of a vector, so the oldest stay at the
 * bottom.
 */
#pragma once

#include <vector>

#include "game/toolkit/pool/GenericPool.hpp"

namespace game {

// Hands out the copy returned last.
template <class T>
class StackPool : public GenericPool<T> {
 public:
  using GenericPool<T>::GenericPool;

  int IdleCount() const override {
    int n = 0;
    for (const auto& r : s)
      if (r) ++n;
    return n;
  }

 protected:
  void PushIdleRef(engine::Ref<T> obj) override { s.push_back(std::move(obj)); }
  T* PopLive() override {
    // Dead references met on the way are discarded; null means none was live.
    while (!s.empty()) {
      engine::Ref<T> r = s.back();
      s.pop_back();
      if (T* t = r.Get()) return t;
    }
    return nullptr;
  }

 private:
  std::vector<engine::Ref<T>> s;
};

}  // namespace game

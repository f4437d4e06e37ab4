#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {

class EventBase;

// Unsubscribes when reset or destroyed (unless released).
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<EventBase*> owner, std::uint64_t id) : owner_(std::move(owner)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset();
  // Keeps the handler subscribed for the event's whole life.
  void Release() { owner_.reset(); }
  bool Active() const;

 private:
  std::weak_ptr<EventBase*> owner_;
  std::uint64_t id_ = 0;
};

class EventBase {
 public:
  virtual ~EventBase() = default;
  virtual void Unsubscribe(std::uint64_t id) = 0;
  virtual bool Has(std::uint64_t id) const = 0;
};

// A typed event: handlers run in subscription order on a snapshot taken when the raise begins.
// A handler removed during a raise is not called later in that raise; one added during a raise
// first runs on the next raise. A throwing handler is logged and the others still run.
template <class... Args>
class Event final : public EventBase {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : self_(std::make_shared<EventBase*>(this)) {}
  ~Event() override = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns the id to unsubscribe with; Subscribe() wraps it in a handle.
  std::uint64_t Add(Handler handler, const void* owner = nullptr, const void* key = nullptr) {
    auto e = std::make_unique<Entry>();
    e->id = ++nextId_;
    e->handler = std::move(handler);
    e->owner = owner;
    e->key = key;
    const auto id = e->id;
    entries_.push_back(std::move(e));
    return id;
  }

  [[nodiscard]] Subscription Subscribe(Handler handler) { return Subscription(self_, Add(std::move(handler))); }

  // C#-style pairing of += and -= on an object's method: the same (object, method) pair
  // subscribes once and unsubscribes by the pair.
  template <class C, class M>
  void AddListener(C* object, M method) {
    RemoveListener(object, method);
    Add([object, method](Args... args) { (object->*method)(args...); }, object, MethodKey(method));
  }
  template <class C, class M>
  void RemoveListener(C* object, M method) {
    const void* key = MethodKey(method);
    for (auto& e : entries_)
      if (e->live && e->owner == object && e->key == key) Remove(*e);
    CompactIfIdle();
  }
  // Removes every handler owned by the object.
  void RemoveAllOf(const void* owner) {
    for (auto& e : entries_)
      if (e->live && e->owner == owner) Remove(*e);
    CompactIfIdle();
  }

  // Entries stay in id order, so one is found without a walk; a gone one is dropped from the
  // list once gone ones make up half of it (its handler at once, when no raise is running).
  void Unsubscribe(std::uint64_t id) override {
    Entry* e = Find(id);
    if (!e || !e->live) return;
    Remove(*e);
    if (depth_ > 0) return;
    const Handler gone = std::move(e->handler);
    e->handler = nullptr;
    if (gone_ * 2 >= entries_.size()) Compact();
  }
  bool Has(std::uint64_t id) const override {
    const Entry* e = Find(id);
    return e && e->live;
  }

  void Clear() {
    for (auto& e : entries_) Remove(*e);
    CompactIfIdle();
  }
  int Count() const {
    int n = 0;
    for (const auto& e : entries_)
      if (e->live) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Raise(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entry* e = entries_[i].get();
      if (!e->live) continue;
      try {
        e->handler(args...);
      } catch (const std::exception& ex) {
        Log::Error("event handler threw: ", ex.what());
      } catch (...) {
        Log::Error("event handler threw an unknown error");
      }
    }
    if (--depth_ == 0 && gone_ > 0) Compact();
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Entry {
    std::uint64_t id = 0;
    bool live = true;
    Handler handler;
    const void* owner = nullptr;
    const void* key = nullptr;
  };

  template <class M>
  static const void* MethodKey(M method) {
    // Each distinct method pointer gets a distinct static address.
    static_assert(sizeof(M) > 0);
    return MethodKeyHolder<M>::Get(method);
  }
  template <class M>
  struct MethodKeyHolder {
    static const void* Get(M method) {
      static std::vector<std::unique_ptr<M>> known;
      for (auto& k : known)
        if (*k == method) return k.get();
      known.push_back(std::make_unique<M>(method));
      return known.back().get();
    }
  };

  // Entries are only marked here; a handler may be running right now, so they are freed
  // once no raise is in progress.
  void Remove(Entry& e) {
    if (!e.live) return;
    e.live = false;
    ++gone_;
  }
  void CompactIfIdle() {
    if (depth_ == 0 && gone_ > 0) Compact();
  }
  void Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->live; });
    gone_ = 0;
  }
  Entry* Find(std::uint64_t id) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const std::unique_ptr<Entry>& e, std::uint64_t v) { return e->id < v; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  std::shared_ptr<EventBase*> self_;
  std::uint64_t nextId_ = 0;
  std::size_t gone_ = 0;  // entries marked gone and not yet dropped
  int depth_ = 0;
};

inline Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    owner_ = std::move(other.owner_);
    id_ = other.id_;
    other.owner_.reset();
  }
  return *this;
}

inline void Subscription::Reset() {
  if (auto p = owner_.lock()) (*p)->Unsubscribe(id_);
  owner_.reset();
}

inline bool Subscription::Active() const {
  auto p = owner_.lock();
  return p && (*p)->Has(id_);
}

}  // namespace engine

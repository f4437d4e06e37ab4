/*
 * Keeps cancellation callbacks in numbered slots and runs each at most once. Registrations refer
 * to that shared state by slot and id, and a token source cancels it directly, after a delay, or
 * when a linked token is canceled. The delay is a coroutine with a cancellation state of its own,
 * which lets StopTimer end it early.
 */
#include "engine/async/Cancellation.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace detail {

void CancellationState::Cancel() {
  if (canceled_) return;
  canceled_ = true;
  // Registering now runs the callback at once, so the slot list no longer grows.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // Id 0 marks a slot that was freed by Remove.
    if (!slots_[i].id) continue;
    std::function<void()> callback = std::move(slots_[i].callback);
    slots_[i].id = 0;
    // Caught per callback, so one that throws does not keep the rest from running.
    try {
      callback();
    } catch (const std::exception& e) {
      Log::Error("cancellation callback threw: ", e.what());
    } catch (...) {
      Log::Error("cancellation callback threw an unknown error");
    }
  }
  slots_.clear();
  free_.clear();
}

std::pair<std::uint32_t, std::uint64_t> CancellationState::Add(std::function<void()> callback) {
  if (canceled_) {
    // Runs inside the call, so an exception reaches the caller here. The returned id 0 tells
    // Register there is nothing to remove later.
    callback();
    return {0, 0};
  }
  std::uint32_t slot;
  if (free_.empty()) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  // Each use of a slot gets a new id. If slot 0 held id 5, was freed and now holds id 6, a stale
  // Remove(0, 5) does nothing.
  slots_[slot].id = ++nextId_;
  slots_[slot].callback = std::move(callback);
  return {slot, slots_[slot].id};
}

void CancellationState::Remove(std::uint32_t slot, std::uint64_t id) {
  if (canceled_ || slot >= slots_.size() || slots_[slot].id != id) return;
  slots_[slot].id = 0;
  slots_[slot].callback = nullptr;
  free_.push_back(slot);
}

namespace {
Task<void> CancelLater(std::weak_ptr<CancellationState> target, double seconds, TimeKind kind, CancellationToken stop) {
  try {
    co_await Delay(seconds, kind, std::move(stop));
  } catch (const OperationCanceledException&) {
    co_return;
  }
  // The weak pointer keeps a pending delay from holding its target alive; a target that is gone is
  // skipped.
  if (auto s = target.lock()) s->Cancel();
}
}  // namespace

}  // namespace detail

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
  if (this != &other) {
    // The callback held so far must be removed first, or this object would lose the slot and id
    // needed to remove it.
    Dispose();
    state_ = std::move(other.state_);
    slot_ = other.slot_;
    id_ = other.id_;
    other.state_.reset();
    other.id_ = 0;
  }
  return *this;
}

void CancellationRegistration::Dispose() {
  if (auto s = state_.lock()) s->Remove(slot_, id_);
  state_.reset();
  id_ = 0;
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_ || !callback) return {};
  const auto [slot, id] = state_->Add(std::move(callback));
  if (!id) return {};
  return CancellationRegistration(state_, slot, id);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

// Destroying a source stops its timer but does not cancel its tokens.
CancellationTokenSource::~CancellationTokenSource() {
  StopTimer();
  links_.clear();
}

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& other) noexcept
    : state_(std::move(other.state_)), timerStop_(std::move(other.timerStop_)), links_(std::move(other.links_)) {}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
  if (this != &other) {
    StopTimer();
    links_.clear();
    state_ = std::move(other.state_);
    timerStop_ = std::move(other.timerStop_);
    links_ = std::move(other.links_);
  }
  return *this;
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
  CancellationTokenSource linked;
  std::weak_ptr<detail::CancellationState> weak = linked.state_;
  for (const CancellationToken& t : tokens) {
    // Holds the linked state weakly, so the other tokens do not keep it alive. A token already
    // canceled runs this inside Register, and the check below then ends the loop.
    linked.links_.push_back(t.Register([weak] {
      if (auto s = weak.lock()) s->Cancel();
    }));
    if (linked.IsCancellationRequested()) break;
  }
  return linked;
}

void CancellationTokenSource::Cancel() {
  if (!state_) return;
  StopTimer();
  const auto keep = state_;  // a callback may destroy this source
  keep->Cancel();
}

void CancellationTokenSource::CancelAfter(double seconds, TimeKind kind) {
  if (!state_ || state_->canceled()) return;
  // A new call replaces the pending one: CancelAfter(5) followed by CancelAfter(1) leaves only the
  // 1 second delay.
  StopTimer();
  if (!World::CurrentOrNull()) {
    Log::Error("CancelAfter needs a live engine::World to count time; the token was not scheduled");
    return;
  }
  timerStop_ = std::make_shared<detail::CancellationState>();
  detail::CancelLater(state_, seconds, kind, CancellationToken(timerStop_)).Forget();
}

void CancellationTokenSource::StopTimer() {
  // The member is emptied before Cancel runs, so a nested StopTimer finds nothing to do.
  if (timerStop_) std::exchange(timerStop_, nullptr)->Cancel();
}

}  // namespace engine

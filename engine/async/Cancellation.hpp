#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class TimeKind { Scaled = 0, Unscaled = 1 };

// Thrown into a task whose wait was cancelled. A cancellation is not an error: fire-and-forget
// tasks that end with it are not reported.
class OperationCanceledException : public std::exception {
 public:
  const char* what() const noexcept override { return "the operation was canceled"; }
};

namespace detail {

// Shared by a source and its tokens. Callbacks live in slots so that a registration removes
// its own in constant time, even while cancellation is running the others.
class CancellationState {
 public:
  bool canceled() const { return canceled_; }
  // Runs every registered callback once; later calls do nothing.
  void Cancel();
  // Returns the slot and id to remove with; runs the callback at once when already canceled.
  std::pair<std::uint32_t, std::uint64_t> Add(std::function<void()> callback);
  void Remove(std::uint32_t slot, std::uint64_t id);

 private:
  struct Slot {
    std::uint64_t id = 0;  // 0 when free
    std::function<void()> callback;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::uint64_t nextId_ = 0;
  bool canceled_ = false;
};

}  // namespace detail

// Removes its callback from the token when disposed or destroyed.
class [[nodiscard]] CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint32_t slot, std::uint64_t id)
      : state_(std::move(state)), slot_(slot), id_(id) {}
  CancellationRegistration(CancellationRegistration&& other) noexcept { *this = std::move(other); }
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration() { Dispose(); }

  void Dispose();

 private:
  std::weak_ptr<detail::CancellationState> state_;
  std::uint32_t slot_ = 0;
  std::uint64_t id_ = 0;
};

// A view of a source's cancellation. The default token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const { return state_ && state_->canceled(); }
  bool CanBeCanceled() const { return state_ != nullptr; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
  }
  // The callback runs once when the token is cancelled (at once if it already is), on the
  // thread and inside the call that cancels. Keep the registration to keep the callback.
  CancellationRegistration Register(std::function<void()> callback) const;

  bool operator==(const CancellationToken& other) const { return state_ == other.state_; }

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

// Owns a cancellation. Destroying the source does not cancel its tokens; it stops a pending
// CancelAfter timer.
class CancellationTokenSource {
 public:
  CancellationTokenSource();
  ~CancellationTokenSource();
  CancellationTokenSource(CancellationTokenSource&&) noexcept;
  CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept;
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

  // A source that is also cancelled as soon as any of the given tokens is.
  static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const { return state_ && state_->canceled(); }
  void Cancel();
  // Cancels after the given seconds of the current world's clock (a later call replaces the
  // timer). Needs a live engine::World.
  void CancelAfter(double seconds, TimeKind kind = TimeKind::Scaled);

 private:
  void StopTimer();

  std::shared_ptr<detail::CancellationState> state_;
  std::shared_ptr<detail::CancellationState> timerStop_;
  std::vector<CancellationRegistration> links_;
};

}  // namespace engine

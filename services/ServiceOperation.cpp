/*
 * Gives requests an answer that arrives later: an operation is finished outright, by a caller's
 * Complete, or by a deadline on the world's clock. No timer runs; the deadline is compared with
 * the clock when done() is polled.
 */
#include "services/ServiceOperation.hpp"

#include "engine/core/World.hpp"

namespace services {

namespace {
double Now() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->time().unscaledTime : 0;
}
}  // namespace

SimulatedDelay SimulatedDelay::After(double seconds) {
  SimulatedDelay delay;
  // With no world there is no clock to wait on, so the delay counts as over from the start.
  delay.immediate_ = !engine::World::CurrentOrNull() || seconds <= 0;
  // At clock time 12.0 a wait of 0.1 is over from 12.1 on.
  delay.readyAt_ = Now() + seconds;
  return delay;
}

bool SimulatedDelay::Reached() const { return immediate_ || !engine::World::CurrentOrNull() || Now() >= readyAt_; }

std::shared_ptr<ServiceOperation> ServiceOperation::Completed(bool succeeded, std::string error) {
  auto op = std::make_shared<ServiceOperation>();
  op->Complete(succeeded, std::move(error));
  return op;
}

std::shared_ptr<ServiceOperation> ServiceOperation::After(double seconds, bool succeeded, std::string error) {
  auto op = std::make_shared<ServiceOperation>();
  op->succeeded_ = succeeded;
  op->error_ = std::move(error);
  op->delay_ = SimulatedDelay::After(seconds);
  op->timed_ = true;
  op->done_ = op->delay_.Reached();
  return op;
}

std::shared_ptr<ServiceOperation> ServiceOperation::Pending() { return std::make_shared<ServiceOperation>(); }

bool ServiceOperation::done() const {
  // Latched, so a finished operation stays finished even if a later world starts its clock at a
  // lower time.
  if (!done_ && timed_ && delay_.Reached()) done_ = true;
  return done_;
}

void ServiceOperation::Complete(bool succeeded, std::string error) {
  done_ = true;
  // The explicit answer replaces a running deadline.
  timed_ = false;
  succeeded_ = succeeded;
  error_ = std::move(error);
}

}  // namespace services

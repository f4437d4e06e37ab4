#pragma once

#include <memory>
#include <string>

namespace services {

// The simulated wait of a local service: a deadline on the world's unscaled clock, reached at
// once when there is no world or nothing to wait.
class SimulatedDelay {
 public:
  static SimulatedDelay After(double seconds);
  bool Reached() const;

 private:
  bool immediate_ = true;
  double readyAt_ = 0;
};

// A request a service answers later, like a network call. Whoever waits polls done() once a frame;
// a local service finishes after a short simulated delay on the world's real clock.
class ServiceOperation {
 public:
  static std::shared_ptr<ServiceOperation> Completed(bool succeeded, std::string error = "");
  // Finishes `seconds` of unscaled world time from now (at once without a world).
  static std::shared_ptr<ServiceOperation> After(double seconds, bool succeeded, std::string error = "");
  // Stays pending until Complete.
  static std::shared_ptr<ServiceOperation> Pending();

  bool done() const;
  bool succeeded() const { return done() && succeeded_; }
  const std::string& error() const { return error_; }
  void Complete(bool succeeded, std::string error = "");

 private:
  mutable bool done_ = false;
  bool succeeded_ = false;
  bool timed_ = false;
  SimulatedDelay delay_;
  std::string error_;
};

using OperationPtr = std::shared_ptr<ServiceOperation>;

}  // namespace services

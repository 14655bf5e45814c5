#pragma once

#include <chrono>

namespace pk {

// Time for delays and pacing; tests replace it so that delays take no real time.
class Clock {
 public:
  using Duration = std::chrono::microseconds;
  virtual ~Clock() = default;
  virtual Duration Now() const = 0;
  virtual void Sleep(Duration duration) = 0;
};

}  // namespace pk

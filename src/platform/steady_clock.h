#pragma once

#include "base/clock.h"

namespace pk {

// The system's monotonic clock; sleeping blocks the thread.
class SteadyClock final : public Clock {
 public:
  Duration Now() const override;
  void Sleep(Duration duration) override;
};

}  // namespace pk

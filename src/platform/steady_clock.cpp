/*
 * Now is steady_clock's time since its epoch; Sleep blocks the thread, skipping non-positive
 * durations.
 */
#include "platform/steady_clock.h"

#include <thread>

namespace pk {

Clock::Duration SteadyClock::Now() const {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyClock::Sleep(Duration duration) {
  if (duration.count() > 0) std::this_thread::sleep_for(duration);
}

}  // namespace pk

/*
 * Now reads the monotonic steady_clock; Sleep hands a deadline to the terminal's WaitUntil and
 * sleeps the thread to that same deadline when it returns false.
 */
#include "platform/terminal_clock.h"

#include <thread>

#include "platform/curses_terminal.h"

namespace pk {

Clock::Duration TerminalClock::Now() const {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

void TerminalClock::Sleep(Duration duration) {
  if (duration.count() <= 0) return;
  const auto deadline = std::chrono::steady_clock::now() + duration;
  if (!terminal_.WaitUntil(deadline)) std::this_thread::sleep_until(deadline);
}

}  // namespace pk

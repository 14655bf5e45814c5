#include "midi/descriptor_wait.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>

namespace pk {

void WaitOnDescriptor(int fd, int wakeFd, Clock::Duration limit) {
  std::array<pollfd, 2> fds{{{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}}};
  timespec timeout{};
  // Beyond a day, a limit is as good as none (and would overflow the arithmetic below).
  const bool endless = limit >= std::chrono::hours(24);
  if (!endless) {
    const auto left = std::max(limit, Clock::Duration(0));
    const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
    timeout.tv_sec = seconds.count();
    timeout.tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count();
  }
  // A negative descriptor is skipped by ppoll.
  ppoll(fds.data(), fds.size(), endless ? nullptr : &timeout, nullptr);
}

}  // namespace pk

#pragma once

#include "base/clock.h"

namespace pk {

// Sleeps until `fd` has something to report (bytes, or its other end gone), `wakeFd` is
// readable, or `limit` passed. Either descriptor may be -1 (not watched). Returns the
// events on `fd`; 0 at the limit, on a wake or when a signal cut the wait short.
short WaitOnDescriptor(int fd, int wakeFd, Clock::Duration limit);

}  // namespace pk

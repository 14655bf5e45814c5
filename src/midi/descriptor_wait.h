#pragma once

#include "base/clock.h"

namespace pk {

// Sleeps until `fd` has something to report (bytes, or its other end gone), `wakeFd` is
// readable, `limit` passed or a signal cut the wait short. Either descriptor may be -1
// (not watched). The caller looks for itself at what there is.
void WaitOnDescriptor(int fd, int wakeFd, Clock::Duration limit);

}  // namespace pk

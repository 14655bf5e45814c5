#pragma once

#include <string_view>

namespace pk {

// Writes all of `bytes` to `fd` with plain write(2), going on after an interruption.
// Returns false, errno set, when the descriptor takes fewer (ENOSPC when it takes none).
// Async-signal-safe: it allocates nothing and takes no lock, so signal handlers use it too.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace pk

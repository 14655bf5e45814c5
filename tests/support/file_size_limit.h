#pragma once

#include <sys/resource.h>

#include <csignal>

namespace pk::test {

// Runs `code` with files limited to `bytes`, as a nearly full disk would limit them; a write
// past the limit fails with EFBIG instead of raising SIGXFSZ.
template <typename F>
auto WithFileSizeLimit(rlim_t bytes, F code) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &small);
  const auto result = code();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  return result;
}

}  // namespace pk::test

#pragma once

#include <array>
#include <csignal>

namespace pk {

// The signals that end the program from outside (Ctrl-C, kill, a closed terminal, Ctrl-\):
// on each the terminal is restored and a half-written temporary file removed.
inline constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace pk

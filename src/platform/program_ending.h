#pragma once

namespace pk {

// Thrown out of a wait (a key wait, a delay) when an ending signal came (Ctrl-C,
// SIGTERM, SIGHUP, Ctrl-\), so that the program ends through its normal path: notes
// off, port closed, terminal given back; main() then dies of the signal. Not a
// std::exception, so that handlers of errors let it pass.
struct ProgramEnding {
  int signal;
};

}  // namespace pk

#pragma once

#include "platform/process_runner.h"

namespace pk {

class Terminal;

// Runs programs with fork and execvp (no shell, so no file name can change what runs),
// with the terminal handed over to them meanwhile, and waits for them to end.
class PosixProcessRunner final : public ProcessRunner {
 public:
  explicit PosixProcessRunner(Terminal& terminal) : terminal_(terminal) {}
  Result Run(const std::vector<std::string>& argv, bool discardOutput) override;

 private:
  Terminal& terminal_;
};

}  // namespace pk

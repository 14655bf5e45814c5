#pragma once

#include <string>
#include <vector>

namespace pk {

// Runs an external program from an argument vector, never through a shell, and waits
// for it to end.
class ProcessRunner {
 public:
  struct Result {
    bool started = false;
    int exitStatus = -1;
    std::string error;  // why it could not be started
  };
  virtual ~ProcessRunner() = default;
  virtual Result Run(const std::vector<std::string>& argv, bool discardOutput) = 0;
};

}  // namespace pk

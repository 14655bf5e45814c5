#pragma once

#include <string>

namespace pk {

// Temporary files of an atomic replace are named ".NAME.tmpPID-N" beside the file they
// replace. A run killed between writing one and its rename leaves it behind; the PID in
// the name tells whether its writer is still running.

// The temporary file a replace in this process is writing now; one at a time. The name is
// kept where a signal handler can reach it without allocating.
void NotePendingTemporaryFile(const std::string& path);
void ForgetPendingTemporaryFile();
// Deletes the pending temporary file, if any. Async-signal-safe.
void RemovePendingTemporaryFile();

// Deletes the temporary files in `directory` (ending in "/", or empty for the current
// one) whose writing process is gone; those of running processes are left alone.
void RemoveStaleTemporaryFiles(const std::string& directory);

// While it lives, an ending signal (Ctrl-C, SIGTERM, SIGHUP, Ctrl-\) first deletes the
// pending temporary file and then goes on as it would have (the program dies of it). A
// signal that was ignored stays ignored.
class TemporaryFileCleanup {
 public:
  TemporaryFileCleanup();
  ~TemporaryFileCleanup();
  TemporaryFileCleanup(const TemporaryFileCleanup&) = delete;
  TemporaryFileCleanup& operator=(const TemporaryFileCleanup&) = delete;
};

}  // namespace pk

/*
 * Keeps the path of the one temporary file being written in static storage, where a handler for an
 * ending signal can unlink it before handing the signal back to the earlier handler. Stale files
 * are found by reading the writer's PID from each name and probing it with kill(pid, 0).
 */
#include "platform/temporary_files.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

#include "platform/ending_signals.h"

namespace pk {
namespace {

std::array<char, PATH_MAX> gPending{};
volatile sig_atomic_t gHasPending = 0;

std::array<struct sigaction, kEndingSignals.size()> gOldActions{};
std::array<bool, kEndingSignals.size()> gInstalled{};

void OnEndingSignal(int sig) {
  RemovePendingTemporaryFile();
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    // Back to the earlier action first, so that the raise ends the program as before instead of
    // returning here.
    if (kEndingSignals[i] == sig) sigaction(sig, &gOldActions[i], nullptr);
  }
  // Delivered again once this handler returns, now to the handler from before.
  raise(sig);
}

// The PID in ".NAME.tmpPID-N", or 0 when the name is not one of ours.
pid_t WriterOf(std::string_view name) {
  if (!name.starts_with('.')) return 0;
  // For ".notes.tmp123-4" the last ".tmp" is at 6, rest is "123-4", and the digits before the dash
  // give PID 123.
  const auto tmp = name.rfind(".tmp");
  if (tmp == std::string_view::npos || tmp == 0) return 0;
  const std::string_view rest = name.substr(tmp + 4);
  const auto dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
  for (char c : rest) {
    if ((c < '0' || c > '9') && c != '-') return 0;
  }
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
  if (error != std::errc() || end != rest.data() + dash) return 0;
  return pid;
}

// Only a probe failing with ESRCH counts as gone; PID 0, from a name not ours, never does.
bool ProcessIsGone(pid_t pid) {
  // EPERM: it runs, under another user.
  return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

void NotePendingTemporaryFile(const std::string& path) {
  // Cleared first, so that a signal during the copy never unlinks a half-copied path; a path too
  // long for the buffer leaves nothing pending.
  gHasPending = 0;
  if (path.size() >= gPending.size()) return;
  std::memcpy(gPending.data(), path.c_str(), path.size() + 1);
  gHasPending = 1;
}

void ForgetPendingTemporaryFile() {
  gHasPending = 0;
}

void RemovePendingTemporaryFile() {
  if (gHasPending == 0) return;
  // errno is kept since this also runs inside signal handlers, whose interrupted code may read it.
  const int savedErrno = errno;
  unlink(gPending.data());
  gHasPending = 0;
  errno = savedErrno;
}

void RemoveStaleTemporaryFiles(const std::string& directory) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* item = readdir(dir)) {
    if (item->d_type != DT_REG && item->d_type != DT_UNKNOWN) continue;
    if (ProcessIsGone(WriterOf(item->d_name))) unlinkat(dirfd(dir), item->d_name, 0);
  }
  closedir(dir);
}

TemporaryFileCleanup::TemporaryFileCleanup() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    struct sigaction old {};
    sigaction(kEndingSignals[i], nullptr, &old);
    if (old.sa_handler == SIG_IGN && !(old.sa_flags & SA_SIGINFO)) continue;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnEndingSignal;
    action.sa_flags = SA_RESTART;
    gOldActions[i] = old;
    gInstalled[i] = sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

TemporaryFileCleanup::~TemporaryFileCleanup() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (gInstalled[i]) sigaction(kEndingSignals[i], &gOldActions[i], nullptr);
    gInstalled[i] = false;
  }
}

}  // namespace pk

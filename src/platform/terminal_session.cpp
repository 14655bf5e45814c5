#include "platform/terminal_session.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "platform/ending_signals.h"
#include "platform/temporary_files.h"
#include "platform/write_all.h"

namespace pk {
namespace {

// Everything a signal handler touches is plain data set up before the handlers go in.
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gStop = 0;
volatile std::sig_atomic_t gSuspended = 0;
volatile std::sig_atomic_t gArmed = 0;
volatile std::sig_atomic_t gEnding = 0;  // the ending signal that came, or 0
volatile std::sig_atomic_t gChild = 0;   // the program that has the terminal, or 0
unsigned gGraceSeconds = 5;
int gWakeRead = -1;
int gWakeWrite = -1;
termios gSavedModes{};
bool gHaveModes = false;
std::array<char, 512> gRestore{};
std::size_t gRestoreLength = 0;
int gRealStderr = -1;  // a copy of the real standard error while capturing
int gCapture = -1;     // the file that fd 2 writes into
off_t gCaptureTaken = 0;
std::terminate_handler gOldTerminate = nullptr;

constexpr std::array kFatalSignals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr std::array kFlagSignals = {SIGWINCH, SIGTSTP, SIGCONT};
// Runs out when an ending signal stays unserved for the grace time.
constexpr int kWatchdogSignal = SIGALRM;

enum class Kind { Ending, Watchdog, Fatal, Flag };
std::array<struct sigaction, NSIG> gOldActions{};
std::array<bool, NSIG> gInstalled{};

void Wake() {
  if (gWakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] auto n = write(gWakeWrite, &byte, 1);
  }
}

// Copies what the capture holds beyond `from` to `fd`; async-signal-safe.
void CopyCapture(off_t from, int fd) {
  if (gCapture < 0) return;
  char buffer[1024];
  for (;;) {
    const ssize_t n = pread(gCapture, buffer, sizeof buffer, from);
    if (n <= 0) return;
    WriteAll(fd, std::string_view(buffer, static_cast<std::size_t>(n)));
    from += n;
  }
}

void OnFlagSignal(int sig) {
  const int savedErrno = errno;
  if (sig == SIGTSTP) {
    if (!gSuspended) gStop = 1;
  } else {
    gResize = 1;
  }
  Wake();
  errno = savedErrno;
}

bool IsFault(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
}

// The terminal back as it was, then `sig` goes on to the handler that was there before;
// raised again, it is delivered when the running handler returns.
void EndAtOnce(int sig) {
  RemovePendingTemporaryFile();
  TerminalSession::EmergencyRestore();
  sigaction(sig, &gOldActions[static_cast<std::size_t>(sig)], nullptr);
  raise(sig);
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
  RemovePendingTemporaryFile();
  TerminalSession::EmergencyRestore();
  sigaction(sig, &gOldActions[static_cast<std::size_t>(sig)], nullptr);
  // A real fault happens again on return, now under the old handler (which may be a
  // sanitizer's that reports it); anything else is raised again, delivered on return.
  if (IsFault(sig) && info != nullptr && info->si_code > 0) return;
  raise(sig);
}

// The first ending signal is only noted: the wait loop ends the program. A second one
// ends it at once.
void OnEndingSignal(int sig) {
  const int savedErrno = errno;
  if ((sig == SIGINT || sig == SIGQUIT) && gSuspended) {
    errno = savedErrno;
    return;
  }
  if (gEnding != 0) {
    EndAtOnce(sig);
    errno = savedErrno;
    return;
  }
  gEnding = sig;
  if (gChild > 0 && (sig == SIGTERM || sig == SIGHUP)) kill(static_cast<pid_t>(gChild), sig);
  alarm(gGraceSeconds);
  Wake();
  errno = savedErrno;
}

// The program did not get to end by itself in the grace time: it is stuck outside any
// wait.
void OnWatchdog(int) {
  const int savedErrno = errno;
  if (gEnding != 0) EndAtOnce(gEnding);
  errno = savedErrno;
}

void Install(int sig, Kind kind) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  // A signal ignored by whoever started us (nohup) stays ignored.
  if (old.sa_handler == SIG_IGN && !(old.sa_flags & SA_SIGINFO)) return;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  switch (kind) {
    case Kind::Fatal:
      action.sa_sigaction = OnFatalSignal;
      action.sa_flags = SA_SIGINFO;
      break;
    case Kind::Ending:
    case Kind::Watchdog:
      // One at a time, so that the second of two signals sees the first one noted.
      for (int other : kEndingSignals) sigaddset(&action.sa_mask, other);
      sigaddset(&action.sa_mask, kWatchdogSignal);
      action.sa_handler = kind == Kind::Ending ? OnEndingSignal : OnWatchdog;
      action.sa_flags = SA_RESTART;
      break;
    case Kind::Flag:
      action.sa_handler = OnFlagSignal;
      action.sa_flags = SA_RESTART;
      break;
  }
  const auto index = static_cast<std::size_t>(sig);
  gOldActions[index] = old;
  gInstalled[index] = sigaction(sig, &action, nullptr) == 0;
}

int OpenCapture() {
  int fd = memfd_create("pkeeper-stderr", MFD_CLOEXEC);
  if (fd < 0) {
    if (std::FILE* file = std::tmpfile()) {
      fd = dup(fileno(file));
      std::fclose(file);
      if (fd >= 0) fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  return fd;
}

}  // namespace

TerminalSession::TerminalSession(std::chrono::seconds endingGrace) {
  if (gWakeRead >= 0) throw std::logic_error("one terminal session at a time");
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create a pipe");
  gWakeRead = fds[0];
  gWakeWrite = fds[1];
  gHaveModes = tcgetattr(STDIN_FILENO, &gSavedModes) == 0;
  gCapture = OpenCapture();
  gCaptureTaken = 0;
  gResize = 0;
  gStop = 0;
  gSuspended = 0;
  gEnding = 0;
  gChild = 0;
  gGraceSeconds = static_cast<unsigned>(std::max<long long>(endingGrace.count(), 1));
  gRestoreLength = 0;
  gArmed = 1;
  for (int sig : kEndingSignals) Install(sig, Kind::Ending);
  Install(kWatchdogSignal, Kind::Watchdog);
  for (int sig : kFatalSignals) Install(sig, Kind::Fatal);
  for (int sig : kFlagSignals) Install(sig, Kind::Flag);
  gOldTerminate = std::set_terminate([] {
    EmergencyRestore();
    if (gOldTerminate) gOldTerminate();
    std::abort();
  });
}

TerminalSession::~TerminalSession() {
  alarm(0);
  std::set_terminate(gOldTerminate);
  for (std::size_t sig = 0; sig < gInstalled.size(); ++sig) {
    if (gInstalled[sig]) sigaction(static_cast<int>(sig), &gOldActions[sig], nullptr);
    gInstalled[sig] = false;
  }
  gArmed = 0;
  CaptureErrors(false);
  CopyCapture(gCaptureTaken, STDERR_FILENO);
  if (gCapture >= 0) close(gCapture);
  gCapture = -1;
  close(gWakeRead);
  close(gWakeWrite);
  gWakeRead = gWakeWrite = -1;
}

void TerminalSession::SetRestoreSequence(std::string_view bytes) {
  gArmed = 0;  // the handler never sees half a sequence
  gRestoreLength = std::min(bytes.size(), gRestore.size());
  std::memcpy(gRestore.data(), bytes.data(), gRestoreLength);
  gArmed = 1;
}

void TerminalSession::EmergencyRestore() {
  if (!gArmed) return;
  gArmed = 0;
  WriteAll(STDOUT_FILENO, std::string_view(gRestore.data(), gRestoreLength));
  if (gHaveModes) tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
  if (gRealStderr >= 0) {
    dup2(gRealStderr, STDERR_FILENO);
    CopyCapture(gCaptureTaken, STDERR_FILENO);
  }
}

int TerminalSession::WakeFd() const {
  return gWakeRead;
}

void TerminalSession::DrainWake() {
  char buffer[64];
  while (read(gWakeRead, buffer, sizeof buffer) > 0) {
  }
}

bool TerminalSession::TakeResize() {
  const bool set = gResize != 0;
  gResize = 0;
  return set;
}

bool TerminalSession::TakeStop() {
  const bool set = gStop != 0;
  gStop = 0;
  return set;
}

void TerminalSession::StopProcess(bool withGroup) {
  struct sigaction ours {};
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTSTP, &standard, &ours);
  // Stops here until continued.
  if (!withGroup || kill(0, SIGTSTP) != 0) raise(SIGTSTP);
  // Continued by "bg": reading keys would stop it anyway, so it waits for "fg" as
  // stopped. Once only: an orphaned process group is never stopped.
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  if (foreground > 0 && foreground != getpgrp()) raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  gStop = 0;
}

int TerminalSession::EndingSignal() {
  return gEnding;
}

void TerminalSession::SetSuspended(bool suspended) {
  gSuspended = suspended ? 1 : 0;
}

void TerminalSession::SetChild(pid_t child) {
  gChild = child;
  // An ending signal that came before the child was known.
  const int ending = gEnding;
  if (child > 0 && (ending == SIGTERM || ending == SIGHUP)) kill(child, ending);
}

void TerminalSession::CaptureErrors(bool on) {
  if (on && gRealStderr < 0 && gCapture >= 0) {
    std::fflush(stderr);
    gRealStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (gRealStderr >= 0) dup2(gCapture, STDERR_FILENO);
  } else if (!on && gRealStderr >= 0) {
    std::fflush(stderr);
    dup2(gRealStderr, STDERR_FILENO);
    close(gRealStderr);
    gRealStderr = -1;
  }
}

std::string TerminalSession::TakeErrorOutput() {
  std::string text;
  if (gCapture < 0) return text;
  std::fflush(stderr);
  char buffer[4096];
  for (;;) {
    const ssize_t n = pread(gCapture, buffer, sizeof buffer, gCaptureTaken);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    gCaptureTaken += n;
  }
  return text;
}

JobControlShield::JobControlShield() {
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old_);
}

JobControlShield::~JobControlShield() {
  sigprocmask(SIG_SETMASK, &old_, nullptr);
}

void EndBySignal(int sig) {
  std::fflush(nullptr);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(sig, &standard, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  std::_Exit(128 + sig);
}

}  // namespace pk

#include "platform/posix_process_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/terminal.h"
#include "platform/terminal_session.h"

namespace pk {
namespace {

// Like system(): while the child runs, Ctrl-C and Ctrl-\ at the terminal are meant for
// it, not for us.
class IgnoreTerminalSignals {
 public:
  IgnoreTerminalSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt_);
    sigaction(SIGQUIT, &ignore, &oldQuit_);
  }
  ~IgnoreTerminalSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGQUIT, &oldQuit_, nullptr);
  }
  IgnoreTerminalSignals(const IgnoreTerminalSignals&) = delete;
  IgnoreTerminalSignals& operator=(const IgnoreTerminalSignals&) = delete;

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldQuit_ {};
};

// SIGTERM and SIGHUP are passed on to the child; blocked across fork, one that comes
// then reaches the child with its default action, not with our handler.
class BlockPassedOnSignals {
 public:
  BlockPassedOnSignals() {
    sigset_t passedOn;
    sigemptyset(&passedOn);
    sigaddset(&passedOn, SIGTERM);
    sigaddset(&passedOn, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &passedOn, &old_);
  }
  ~BlockPassedOnSignals() { Unblock(); }
  BlockPassedOnSignals(const BlockPassedOnSignals&) = delete;
  BlockPassedOnSignals& operator=(const BlockPassedOnSignals&) = delete;
  // Async-signal-safe.
  void Unblock() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_{};
};

// In the child, between fork and exec: only async-signal-safe calls. On failure the
// errno goes up the close-on-exec pipe.
[[noreturn]] void ExecChild(char* const* argv, bool discardOutput, int errorPipe,
                            BlockPassedOnSignals& blocked) {
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
  blocked.Unblock();
  if (discardOutput) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      if (null > STDERR_FILENO) close(null);
    }
  }
  execvp(argv[0], argv);
  const int error = errno;
  ssize_t ignored = write(errorPipe, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

ProcessRunner::Result PosixProcessRunner::Run(const std::vector<std::string>& argv,
                                              bool discardOutput) {
  Result result;
  if (argv.empty() || argv.front().empty()) {
    result.error = "no program named";
    return result;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    result.error = std::strerror(errno);
    return result;
  }
  IgnoreTerminalSignals ignoreSignals;
  terminal_.Suspend();
  std::optional<BlockPassedOnSignals> blocked(std::in_place);
  const pid_t child = fork();
  if (child == 0) ExecChild(args.data(), discardOutput, errorPipe[1], *blocked);
  close(errorPipe[1]);
  if (child < 0) {
    result.error = std::strerror(errno);
    close(errorPipe[0]);
    blocked.reset();
    terminal_.Resume();
    return result;
  }
  // SIGTERM and SIGHUP for us end it too, so that the wait for it ends, and the program.
  TerminalSession::SetChild(child);
  blocked.reset();

  int execError = 0;
  ssize_t got;
  do {
    got = read(errorPipe[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(errorPipe[0]);

  // Ctrl-Z stops only the child (ours is caught), and nobody else could continue it:
  // let it go on rather than wait for ever.
  int status = 0;
  for (;;) {
    const pid_t waited = waitpid(child, &status, WUNTRACED);
    if (waited < 0 && errno == EINTR) continue;
    if (waited == child && WIFSTOPPED(status)) {
      kill(child, SIGCONT);
      continue;
    }
    break;
  }
  TerminalSession::SetChild(0);
  terminal_.Resume();

  if (got == static_cast<ssize_t>(sizeof execError)) {
    result.error = std::strerror(execError);
    return result;
  }
  result.started = true;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace pk

#include "platform/posix_process_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal.h"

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

// In the child, between fork and exec: only async-signal-safe calls. On failure the
// errno goes up the close-on-exec pipe.
[[noreturn]] void ExecChild(char* const* argv, bool discardOutput, int errorPipe) {
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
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
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    result.error = std::strerror(errno);
    return result;
  }
  IgnoreTerminalSignals ignoreSignals;
  terminal_.Suspend();
  const pid_t child = fork();
  if (child == 0) ExecChild(args.data(), discardOutput, errorPipe[1]);
  close(errorPipe[1]);
  if (child < 0) {
    result.error = std::strerror(errno);
    close(errorPipe[0]);
    terminal_.Resume();
    return result;
  }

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

#include "platform/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string_view>
#include <utility>

namespace pk {
namespace {

void WriteStderr(std::string_view text) {
  ASSERT_EQ(write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(TerminalSession, KeepsStandardErrorOffTheScreenAndHandsItOver) {
  TerminalSession session;
  session.CaptureErrors(true);
  WriteStderr("ALSA lib: cannot open\n");
  EXPECT_EQ(session.TakeErrorOutput(), "ALSA lib: cannot open\n");
  EXPECT_EQ(session.TakeErrorOutput(), "");
  WriteStderr("second");
  session.CaptureErrors(false);
  EXPECT_EQ(session.TakeErrorOutput(), "second");
}

TEST(TerminalSession, UntakenTextReachesTheRealStandardErrorAtTheEnd) {
  EXPECT_EXIT(
      {
        {
          TerminalSession session;
          session.CaptureErrors(true);
          WriteStderr("left behind");
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "left behind");
}

TEST(TerminalSession, AnEndingSignalIsNotedAndWakesTheWait) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    TerminalSession session;
    EXPECT_EQ(TerminalSession::EndingSignal(), 0);
    raise(sig);
    EXPECT_EQ(TerminalSession::EndingSignal(), sig);
    char byte = 0;
    EXPECT_EQ(read(session.WakeFd(), &byte, 1), 1) << sig;
  }
}

// The safety net: whatever the program is doing, a second signal ends it at once, with
// the terminal and standard error given back.
TEST(TerminalSession, ASecondEndingSignalEndsTheProgramAtOnce) {
  const std::pair<int, int> cases[] = {
      {SIGINT, SIGINT}, {SIGTERM, SIGTERM}, {SIGHUP, SIGTERM}, {SIGTERM, SIGQUIT}};
  for (const auto& [first, second] : cases) {
    EXPECT_EXIT(
        {
          TerminalSession session;
          session.CaptureErrors(true);
          WriteStderr("jack server is not running");
          raise(first);
          raise(second);
          std::_Exit(0);
        },
        testing::KilledBySignal(second), "jack server is not running")
        << first << " then " << second;
  }
}

TEST(TerminalSession, AnEndingSignalLeftUnservedEndsTheProgramAfterTheGraceTime) {
  EXPECT_EXIT(
      {
        TerminalSession session(std::chrono::seconds(1));
        session.CaptureErrors(true);
        WriteStderr("stuck");
        raise(SIGTERM);
        for (;;) pause();  // stuck outside any wait that would end the program
      },
      testing::KilledBySignal(SIGTERM), "stuck");
}

TEST(TerminalSession, EndBySignalDiesOfTheSignalWhateverItsHandler) {
  EXPECT_EXIT(
      {
        TerminalSession session;
        raise(SIGINT);
        EndBySignal(SIGINT);  // the session still has its handler on it
      },
      testing::KilledBySignal(SIGINT), "");
}

// While another program has the terminal, Ctrl-C is its own; SIGTERM ends it, so that the
// wait for it returns and the program can end.
TEST(TerminalSession, WhileAnotherProgramRunsSigtermIsPassedOnAndCtrlCIsItsOwn) {
  TerminalSession session;
  // As the process runner starts a child: SIGTERM blocked across fork, the default
  // action in the child.
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &term, nullptr), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGTERM, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
    for (;;) pause();
  }
  session.SetSuspended(true);
  TerminalSession::SetChild(child);
  ASSERT_EQ(pthread_sigmask(SIG_UNBLOCK, &term, nullptr), 0);
  raise(SIGINT);
  EXPECT_EQ(TerminalSession::EndingSignal(), 0);
  raise(SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  TerminalSession::SetChild(0);
  session.SetSuspended(false);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(TerminalSession::EndingSignal(), SIGTERM);
}

TEST(TerminalSession, ResizeAndStopAreFlagsThatWakeTheWait) {
  TerminalSession session;
  EXPECT_FALSE(session.TakeResize());
  raise(SIGWINCH);
  char byte = 0;
  EXPECT_EQ(read(session.WakeFd(), &byte, 1), 1);
  EXPECT_TRUE(session.TakeResize());
  EXPECT_FALSE(session.TakeResize());

  // While another program has the terminal, Ctrl-Z is its own.
  session.SetSuspended(true);
  raise(SIGTSTP);
  EXPECT_FALSE(session.TakeStop());
  session.SetSuspended(false);
  raise(SIGTSTP);
  EXPECT_TRUE(session.TakeStop());
  session.DrainWake();
}

// How setting terminal modes ends for a process of a background group on a terminal
// (the program after the shell took the terminal back from its stopped script): 0 set,
// 1 stopped by SIGTTOU, other values a broken fixture.
int SetModesFromTheBackground(bool shielded) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return 10;
  const char* slaveName = ptsname(master);
  if (slaveName == nullptr) return 11;
  const pid_t session = fork();
  if (session == 0) {
    alarm(20);  // never outlives a stuck fixture
    // A session of its own on the pty; its group has the terminal.
    if (setsid() < 0) _exit(12);
    const int slave = open(slaveName, O_RDWR);
    if (slave < 0) _exit(13);
    const pid_t background = fork();
    if (background == 0) {
      if (setpgid(0, 0) != 0) _exit(14);
      termios modes{};
      if (tcgetattr(slave, &modes) != 0) _exit(15);
      std::optional<JobControlShield> shield;
      if (shielded) shield.emplace();
      _exit(tcsetattr(slave, TCSANOW, &modes) == 0 ? 0 : 16);
    }
    int status = 0;
    if (waitpid(background, &status, WUNTRACED) != background) _exit(17);
    if (WIFSTOPPED(status)) {
      const int stopSignal = WSTOPSIG(status);
      kill(background, SIGKILL);
      waitpid(background, &status, 0);
      _exit(stopSignal == SIGTTOU ? 1 : 18);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 19);
  }
  int status = 0;
  const bool waited = session > 0 && waitpid(session, &status, 0) == session;
  close(master);
  return waited && WIFEXITED(status) ? WEXITSTATUS(status) : 20;
}

TEST(JobControlShield, TerminalModesAreSetFromTheBackgroundInsteadOfStopping) {
  // The fixture does put the process in the background: unshielded, it is stopped.
  EXPECT_EQ(SetModesFromTheBackground(false), 1);
  EXPECT_EQ(SetModesFromTheBackground(true), 0);
}

}  // namespace
}  // namespace pk

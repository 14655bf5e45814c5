#include "platform/terminal_session.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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

}  // namespace
}  // namespace pk

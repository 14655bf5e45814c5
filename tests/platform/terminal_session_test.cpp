#include "platform/terminal_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string_view>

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

TEST(TerminalSession, FatalSignalGivesBackStandardErrorAndStillEndsTheProgram) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    EXPECT_EXIT(
        {
          TerminalSession session;
          session.CaptureErrors(true);
          WriteStderr("jack server is not running");
          raise(sig);
          std::_Exit(0);
        },
        testing::KilledBySignal(sig), "jack server is not running")
        << sig;
  }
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

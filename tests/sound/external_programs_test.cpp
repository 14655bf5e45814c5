#include "sound/external_programs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/keys.h"
#include "platform/posix_process_runner.h"
#include "support/sound_harness.h"

namespace pk::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A scratch folder with a stand-in player that writes its arguments, one per line, to
// args.txt beside it, prints on both output streams and ends with status 3.
class Scratch {
 public:
  Scratch() : dir_(fs::temp_directory_path() / ("pk_ext_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    std::ofstream script(Player());
    script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << Args().string()
           << "'\necho noise\necho noise >&2\nexit 3\n";
    script.close();
    fs::permissions(Player(), fs::perms::owner_all);
  }
  ~Scratch() { fs::remove_all(dir_); }
  fs::path Player() const { return dir_ / "player"; }
  fs::path Args() const { return dir_ / "args.txt"; }
  fs::path Dir() const { return dir_; }

 private:
  fs::path dir_;
};

TEST(SplitCommand, WordsBetweenBlanksWithoutRedirection) {
  const std::pair<const char*, Args> cases[] = {
      {"aplaymidi", {"aplaymidi"}},
      {"aplaymidi ", {"aplaymidi"}},  // the settings' trailing blank
      {"  aplaymidi  -p 20:0 ", {"aplaymidi", "-p", "20:0"}},
      {"aplaymidi > NUL", {"aplaymidi"}},
      {"aplaymidi >/dev/null; rm -rf x", {"aplaymidi"}},
      {"a;b $(c)", {"a;b", "$(c)"}},  // no shell: these are plain words
      {"", {}},
      {"   ", {}},
  };
  for (const auto& [command, words] : cases) {
    EXPECT_EQ(SplitCommand(command), words) << "\"" << command << "\"";
  }
}

TEST(AltMidiPath, FindsTheFileBehindTheSetting) {
  Scratch scratch;
  const std::string base = (scratch.Dir() / "bach").string();
  std::ofstream(base + ".MID") << "MThd";
  EXPECT_EQ(AltMidiPath(base), base + ".MID");
  EXPECT_EQ(AltMidiPath(base + " > NUL"), base + ".MID");
  EXPECT_EQ(AltMidiPath(base + "\t>NUL\r"), base + ".MID");  // blanks as the settings file has them
  std::ofstream(base) << "MThd";  // a file of exactly that name comes first
  EXPECT_EQ(AltMidiPath(base), base);
  EXPECT_EQ(AltMidiPath("/no/such/tune"), "/no/such/tune.mid");
}

TEST(RunMidiPlayer, PathIsOneArgumentAndNoRedirectionReachesThePlayer) {
  SoundHarness h;
  h.ctx.settings.playerCommand = "aplaymidi -p 20:0 > NUL";
  RunMidiPlayer(h.ctx, "/mid/a b;rm x.mid");
  ASSERT_EQ(h.runner.runs.size(), 1u);
  EXPECT_EQ(h.runner.runs[0], (Args{"aplaymidi", "-p", "20:0", "/mid/a b;rm x.mid"}));

  h.ctx.settings.playerCommand = "";
  RunMidiPlayer(h.ctx, "/mid/x.mid");
  PlayAltMidi(h.ctx);
  EXPECT_EQ(h.runner.runs.size(), 1u) << "no player set: nothing runs";
}

TEST(RunMixer, KeepsTheScreenAndSkipsWhenUnset) {
  SoundHarness h;
  h.ctx.screen.PutText(3, 1, "before", 0x07);
  h.ctx.settings.mixerCommand = "alsamixer -c 1 ";
  RunMixer(h.ctx);
  ASSERT_EQ(h.runner.runs.size(), 1u);
  EXPECT_EQ(h.runner.runs[0], (Args{"alsamixer", "-c", "1"}));
  EXPECT_EQ(h.Text(3, 1, 6), "before");

  h.ctx.settings.mixerCommand = "";
  RunMixer(h.ctx);
  EXPECT_EQ(h.runner.runs.size(), 1u);
}

TEST(RunMixer, AProgramThatCannotStartSaysSoOnTheFootLineUntilAKey) {
  SoundHarness h;
  h.runner.canStart = false;
  h.ctx.settings.mixerCommand = "nomixer";
  h.ctx.foot.SetBase("MIDI output: capture");
  // With no key to come, the run stops inside the wait, the message on show.
  EXPECT_FALSE(h.RunCode([&] { RunMixer(h.ctx); }));
  EXPECT_EQ(h.ShownRow(25), " Cannot run nomixer: No such file or directory. Press a key.");
  EXPECT_EQ(h.Attr(25, 1), 0x47);

  SoundHarness after;
  after.runner.canStart = false;
  after.ctx.settings.mixerCommand = "nomixer";
  after.ctx.foot.SetBase("MIDI output: capture");
  after.Keys({key::kEnter});
  EXPECT_TRUE(after.RunCode([&] { RunMixer(after.ctx); }));
  EXPECT_EQ(after.RowTrimmed(25), " MIDI output: capture");
}

TEST(PosixProcessRunner, ArgumentsArriveUntouchedAndOutputIsDiscarded) {
  Scratch scratch;
  HeadlessTerminal terminal;
  PosixProcessRunner runner(terminal);
  FakeClock clock;
  SoundContext ctx(terminal, clock, runner);
  ctx.settings.playerCommand = scratch.Player().string() + " --quiet";

  // The player's output must not reach our streams (the screen, in the program).
  std::fflush(stdout);
  std::fflush(stderr);
  const fs::path outPath = scratch.Dir() / "ours.txt";
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int savedOut = ::dup(1), savedErr = ::dup(2);
  ::dup2(out, 1);
  ::dup2(out, 2);
  RunMidiPlayer(ctx, "a b;rm x.mid");
  ::dup2(savedOut, 1);
  ::dup2(savedErr, 2);
  ::close(savedOut);
  ::close(savedErr);
  ::close(out);

  EXPECT_EQ(Slurp(scratch.Args()), "--quiet\na b;rm x.mid\n");
  EXPECT_EQ(Slurp(outPath), "");
  EXPECT_EQ(terminal.suspends, 1);
}

TEST(PosixProcessRunner, ReportsStatusAndStartFailures) {
  Scratch scratch;
  HeadlessTerminal terminal;
  PosixProcessRunner runner(terminal);

  const auto ran = runner.Run({scratch.Player().string(), "x"}, true);
  EXPECT_TRUE(ran.started);
  EXPECT_EQ(ran.exitStatus, 3);

  const auto missing = runner.Run({(scratch.Dir() / "no-such-program").string()}, true);
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(missing.error, "No such file or directory");

  const fs::path notExecutable = scratch.Dir() / "plain.txt";
  std::ofstream(notExecutable) << "text";
  const auto refused = runner.Run({notExecutable.string()}, true);
  EXPECT_FALSE(refused.started);
  EXPECT_EQ(refused.error, "Permission denied");

  EXPECT_FALSE(runner.Run({}, true).started);
}

// Ctrl-Z in the mixer stops only the mixer (our own stop key is caught). Waiting for it to
// end would then wait for ever, with the terminal handed over and nobody to continue it.
// The helper continues the script after a few seconds, so a fault fails instead of hanging.
TEST(PosixProcessRunner, AProgramThatStopsIsContinued) {
  Scratch scratch;
  const fs::path script = scratch.Dir() / "stops";
  std::ofstream(script) << "#!/bin/sh\n(sleep 5; kill -CONT $$) &\nkill -STOP $$\nexit 4\n";
  fs::permissions(script, fs::perms::owner_all);
  HeadlessTerminal terminal;
  PosixProcessRunner runner(terminal);

  const auto start = std::chrono::steady_clock::now();
  const auto ran = runner.Run({script.string()}, true);
  EXPECT_TRUE(ran.started);
  EXPECT_EQ(ran.exitStatus, 4);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(terminal.resumes, 1);
}

}  // namespace
}  // namespace pk::test

// send into a file port, and the send's progress, Ctrl-C and port failure on a port that
// keeps what it gets.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <sstream>

#include "cli/bank_send.h"
#include "cli/cli_run.h"
#include "midi/bank_sender.h"
#include "midi/midi_out.h"
#include "support/capture_port.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using test::CleanBank;
using test::FileBytes;
using test::Fixture;
using test::kDump;
using test::Lines;
using test::RunPkeeper;

TEST(SendCommand, AFilePortGetsTheBanksBytesExactly) {
  test::TempDir dir;
  const std::string bank = FileBytes(Fixture("Proteus1XRPresets.syx"));
  const test::CliRun run = RunPkeeper(
      {"send", "--midi-out", "file:" + (dir / "out.mid"), Fixture("Proteus1XRPresets.syx")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(FileBytes(dir / "out.mid") == bank);
  // Not a terminal: a plain line per dump, then the outcome.
  const auto lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 257u);
  EXPECT_EQ(lines[0], "sent 1/256  0. Stereo Piano");
  EXPECT_EQ(lines[256], "pkeeper: " + Fixture("Proteus1XRPresets.syx") +
                            ": 256 of 256 dump(s) sent to file:" + (dir / "out.mid"));
}

// A damaged dump is named on the error stream and held back; the sound ones still go,
// and the status says that not all did.
TEST(SendCommand, SendsOneDumpOrOnlyTheSoundOnes) {
  test::TempDir dir;
  const std::string clean = CleanBank(4);
  std::string damaged = clean;
  damaged[kDump] = 0x00;  // the second block does not start a dump
  std::string highByte = clean;
  highByte[2 * kDump + 40] = '\x85';
  std::string noEnd = clean;
  noEnd[kDump - 1] = 0x00;
  const struct Case {
    const char* what;
    std::string bank;
    std::vector<std::string> options;
    std::string sent;
    int status;
    std::vector<std::string> named;
  } cases[] = {
      {"--position", clean, {"--position", "2"}, clean.substr(kDump, kDump), 0, {}},
      {"--position=", clean, {"--position=4"}, clean.substr(3 * kDump, kDump), 0, {}},
      {"--preset", clean, {"--preset", "3"}, clean.substr(2 * kDump, kDump), 0, {}},
      {"--preset=", clean, {"--preset=1"}, clean.substr(0, kDump), 0, {}},
      {"damaged block left out",
       damaged + "\xF0\x18",
       {},
       clean.substr(0, kDump) + clean.substr(2 * kDump),
       1,
       {"position 2 has a header other than F0 18 04 <device> 01",
        "position 5 is cut off after 2 bytes"}},
      {"top bit set",
       highByte,
       {},
       clean.substr(0, 2 * kDump) + clean.substr(3 * kDump),
       1,
       {"position 3 has a data byte with the top bit set"}},
      {"F7 overwritten", noEnd, {}, clean.substr(kDump), 1, {"position 1 has no F7 at its end"}},
      {"--preset of a damaged dump", highByte, {"--preset", "3"}, "", 1, {}},
  };
  for (const Case& c : cases) {
    const std::string path = dir.Write("B.PBK", c.bank);
    std::vector<std::string> words = {"send"};
    for (const std::string& word : c.options) words.push_back(word);
    for (const std::string& word : {std::string("--midi-out"), "file:" + (dir / "out.mid"), path}) {
      words.push_back(word);
    }
    std::filesystem::remove(dir / "out.mid");
    const test::CliRun run = RunPkeeper(words);
    EXPECT_EQ(run.status, c.status) << c.what << run.err;
    EXPECT_TRUE(FileBytes(dir / "out.mid") == c.sent) << c.what;
    for (const std::string& block : c.named) {
      EXPECT_NE(run.err.find("B.PBK: " + block + "; not sent\n"), std::string::npos)
          << c.what << run.err;
    }
  }
}

TEST(SendCommand, WithoutAPortOptionTheSettingsFileNamesThePort) {
  test::TempDir dir;
  const std::string bank = CleanBank(2);
  const std::string path = dir.Write("B.PBK", bank);
  dir.Write("on/PKEEPER.CFG", "Address = 330\nMIDI Out = file:" + (dir / "out.mid") + "\n");
  dir.Write("off/PKEEPER.CFG", "Address = 0\nMIDI Out = file:" + (dir / "out.mid") + "\n");
  EXPECT_EQ(RunPkeeper({"send", "-d", dir / "on", path}).status, 0);
  EXPECT_TRUE(FileBytes(dir / "out.mid") == bank);

  const test::CliRun off = RunPkeeper({"send", "--dir", dir / "off", path});
  EXPECT_EQ(off.status, 1);
  EXPECT_EQ(off.err,
            "pkeeper: MIDI output is off: give --midi-out NAME, or set Address and MIDI Out in "
            "PKEEPER.CFG\n");
}

TEST(SendCommand, FailuresExitOne) {
  test::TempDir dir;
  const std::string path = dir.Write("B.PBK", CleanBank(2));
  const struct Case {
    const char* what;
    std::vector<std::string> words;
  } cases[] = {
      {"no such position", {"send", "--preset", "3", "--midi-out", "file:" + (dir / "o"), path}},
      {"no such --position",
       {"send", "--position", "3", "--midi-out", "file:" + (dir / "o"), path}},
      {"port cannot open", {"send", "--midi-out", "file:" + (dir / "no/such/dir/o"), path}},
      {"port none", {"send", "--midi-out", "none", path}},
      {"no bank", {"send", "--midi-out", "file:" + (dir / "o"), dir / "NONE.PBK"}},
      {"no dump", {"send", "--midi-out", "file:" + (dir / "o"), dir.Write("E.PBK", "")}},
  };
  for (const Case& c : cases) {
    const test::CliRun run = RunPkeeper(c.words);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(Lines(run.err).size(), 1u) << c.what << run.err;
    EXPECT_TRUE(run.err.starts_with("pkeeper: ")) << c.what << run.err;
  }
}

// A send through a port that looks at each dump as it goes.
struct Capture {
  test::FakeClock clock;
  std::shared_ptr<test::CapturePort::Log> log = std::make_shared<test::CapturePort::Log>();
  MidiOut midi{clock};
  std::ostringstream err;
  CliIo io{err, err, false};
  Capture() { midi.Attach(std::make_unique<test::CapturePort>(log), 0x330); }
};

TEST(SendCommand, CtrlCStopsBetweenTwoDumpsAndTurnsNotesOff) {
  const std::string bank = CleanBank(6);
  const std::vector<std::string_view> dumps = SendableDumps(bank);
  Capture c;
  c.midi.NoteOn(0x90, 60, 100);  // left sounding by an audition, say
  c.log->onSend = [&](const std::vector<std::uint8_t>& message) {
    if (message.size() == kDump && c.log->messages.size() == 4) ::raise(SIGINT);  // dump 3
  };
  const CliOutcome outcome = SendWithProgress(c.midi, c.clock, dumps, c.io, "B: ", "capture");
  EXPECT_EQ(outcome.signal, SIGINT);
  EXPECT_EQ(outcome.status, 1);
  // The note-on, three whole dumps, then the note off; nothing after.
  ASSERT_EQ(c.log->messages.size(), 5u);
  for (std::size_t k = 0; k < 3; ++k) {
    const auto& sent = c.log->messages[k + 1];
    EXPECT_TRUE(std::string(sent.begin(), sent.end()) == bank.substr(k * kDump, kDump)) << k;
  }
  EXPECT_EQ(c.log->messages[4], (std::vector<std::uint8_t>{0x90, 60, 0}));
  EXPECT_NE(c.err.str().find("pkeeper: send stopped: 3 of 6 dump(s) sent"), std::string::npos)
      << c.err.str();
}

// Ctrl-Z stops the send between two dumps, as a command does; it goes on once continued.
TEST(SendCommand, CtrlZStopsTheSendUntilItIsContinued) {
  const std::string bank = CleanBank(4);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A group of its own, which the shell's job control would give it: a stop signal to
    // an orphaned group is dropped.
    setpgid(0, 0);
    Capture c;
    c.log->onSend = [&](const std::vector<std::uint8_t>&) {
      if (c.log->messages.size() == 2) ::raise(SIGTSTP);
    };
    const CliOutcome outcome =
        SendWithProgress(c.midi, c.clock, SendableDumps(bank), c.io, "B: ", "capture");
    _exit(outcome.status == 0 && c.log->messages.size() == 4 ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  EXPECT_TRUE(WIFSTOPPED(status)) << "the send went on through Ctrl-Z";
  if (WIFSTOPPED(status)) {
    kill(child, SIGCONT);
    ASSERT_EQ(waitpid(child, &status, 0), child);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SendCommand, APortThatFailsEndsTheSendWithStatusOne) {
  const std::string bank = CleanBank(4);
  Capture c;
  c.log->onSend = [&](const std::vector<std::uint8_t>&) {
    if (c.log->messages.size() == 2) c.log->failNextSend = true;
  };
  const CliOutcome outcome =
      SendWithProgress(c.midi, c.clock, SendableDumps(bank), c.io, "B: ", "capture");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(c.log->messages.size(), 2u);
  const auto lines = Lines(c.err.str());
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("pkeeper: capture: ")) << lines.back();
  EXPECT_NE(lines.back().find("2 of 4 dump(s) sent"), std::string::npos) << lines.back();
}

// A 3-dump bank with --gap 50 takes its cable time plus 150 ms; without a gap only the
// last dump's cable time is waited for (the port paces the others).
// The gap follows every dump, the last one included; without one the dumps go back to
// back. Either way the end waits no fixed time: the port is drained once, after the
// last dump, for as long as what it holds needs to leave.
TEST(SendCommand, TheGapFollowsEveryDump) {
  const std::string bank = CleanBank(3);
  const struct Case {
    std::chrono::milliseconds gap;
    std::int64_t slept;  // microseconds
  } cases[] = {
      {std::chrono::milliseconds(50), CableTime(3 * kDump).count() + 150'000},
      {std::chrono::milliseconds(0), 0},
  };
  for (const Case& c : cases) {
    Capture capture;
    std::vector<std::int64_t> sentAt;
    capture.log->onSend = [&](const std::vector<std::uint8_t>&) {
      sentAt.push_back(capture.clock.TotalSlept().count());
    };
    EXPECT_EQ(SendWithProgress(capture.midi, capture.clock, SendableDumps(bank), capture.io,
                               "B: ", "capture", c.gap)
                  .status,
              0);
    EXPECT_EQ(capture.clock.TotalSlept().count(), c.slept) << c.gap.count();
    ASSERT_EQ(sentAt.size(), 3u);
    EXPECT_EQ(sentAt[1] - sentAt[0], c.slept / 3) << c.gap.count();
    EXPECT_EQ(capture.log->drainedAfter, std::vector<std::size_t>{3}) << c.gap.count();
  }
}

TEST(SendCommand, GapFromTheOptionOrTheSettings) {
  test::TempDir dir;
  const std::string bank = CleanBank(2);
  const std::string path = dir.Write("B.PBK", bank);
  dir.Write("cfg/PKEEPER.CFG", "Dump Gap = 20\n");
  const std::vector<std::vector<std::string>> good = {
      {"send", "--gap", "50", "--midi-out", "file:" + (dir / "out.mid"), path},
      {"send", "--gap=0", "-d", dir / "cfg", "--midi-out", "file:" + (dir / "out.mid"), path},
      {"send", "-d", dir / "cfg", "--midi-out", "file:" + (dir / "out.mid"), path},
  };
  for (const auto& words : good) {
    const test::CliRun run = RunPkeeper(words);
    EXPECT_EQ(run.status, 0) << words[1] << run.err;
    EXPECT_TRUE(FileBytes(dir / "out.mid") == bank) << words[1];
  }
  for (const char* wrong : {"x", "-1", "123456", ""}) {
    const test::CliRun run =
        RunPkeeper({"send", "--gap", wrong, "--midi-out", "file:" + (dir / "o"), path});
    EXPECT_EQ(run.status, 2) << wrong;
    EXPECT_TRUE(run.err.starts_with("pkeeper send: --gap wants milliseconds")) << run.err;
  }
}

TEST(SendCommand, ProgressOnATerminalRedrawsOneLine) {
  const std::string bank = CleanBank(3);
  Capture c;
  c.io.errIsTerminal = true;
  EXPECT_EQ(SendWithProgress(c.midi, c.clock, SendableDumps(bank), c.io, "B: ", "capture").status,
            0);
  const std::string err = c.err.str();
  EXPECT_NE(err.find("\r[##########--------------------] 1/3  0. Stereo Piano  1 s left"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("\r[##############################] 3/3"), std::string::npos) << err;
  EXPECT_EQ(Lines(err).size(), 2u);  // the bar's line, then the outcome
}

}  // namespace
}  // namespace pk

// The sub-commands on files of every kind: streams, files that never end, read-only files,
// standard input and output, and names that hold control characters.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "cli/cli_run.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using test::CleanBank;
using test::CliRun;
using test::FileBytes;
using test::kDump;
using test::Lines;
using test::RunPkeeper;
using namespace std::chrono_literals;

// How long a run, or the FIFO reader in the extract test, may take before it counts as blocked.
constexpr auto kPatience = 20s;

// Runs the sub-command on another thread so that one that blocks fails instead of hanging;
// a FIFO reader that still waits is then let go.
CliRun RunWithin(const std::vector<std::string>& words, const std::string& fifo) {
  auto run = std::async(std::launch::async, [words] { return RunPkeeper(words); });
  if (run.wait_for(kPatience) == std::future_status::ready) return run.get();
  // The future from std::async waits for its task when destroyed, so a sub-command blocked opening
  // the FIFO for reading is released by this writer open. With O_NONBLOCK the open fails at once
  // when no reader waits, and then nothing is closed.
  const int release = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (release >= 0) close(release);
  // -1 matches no expected status, and "blocked" shows in the failure message.
  return {-1, "", "blocked"};
}

// Every sub-command that reads a bank is tried on a FIFO and on a 9 MiB file. Each must fail at
// once with a single error line giving the reason.
TEST(FileKinds, InputsThatMayNeverEndAreRefusedAtOnceInOneLine) {
  test::TempDir dir;
  const std::string bank = dir.Write("B.PBK", CleanBank(2));
  const std::string one = dir.Write("ONE.syx", CleanBank(1));
  const std::string fifo = dir / "F.PBK";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir.Write("Z.PBK", "");
  // 9 << 20 is 9,437,184 bytes, or 9 MiB, just over the 8 MiB limit. truncate grows the empty file
  // to that size.
  ASSERT_EQ(truncate(big.c_str(), 9 << 20), 0);
  // diff exits with 2 for an input it cannot use; the other sub-commands exit with 1.
  for (const std::string& input : {fifo, big}) {
    const struct Case {
      std::vector<std::string> words;
      int status;
    } cases[] = {
        {{"list", input}, 1},
        {{"check", input}, 1},
        {{"check", "--fix", input}, 1},
        {{"diff", bank, input}, 2},
        {{"extract", input, "1", "-o", dir / "out.syx"}, 1},
        {{"put", bank, "1", input}, 1},
        {{"put", input, "1", one}, 1},
        {{"convert", "-o", dir.Path(), input}, 1},
        {{"send", "--midi-out", "file:" + (dir / "cap"), input}, 1},
    };
    for (const Case& c : cases) {
      const CliRun run = RunWithin(c.words, fifo);
      EXPECT_EQ(run.status, c.status) << c.words[0] << " " << input << run.err;
      EXPECT_EQ(Lines(run.err).size(), 1u) << c.words[0] << run.err;
      const char* why = input == fifo ? ": it is a FIFO" : ": it is larger than 8 MiB";
      EXPECT_NE(run.err.find(input + why), std::string::npos) << c.words[0] << run.err;
    }
  }
  // The refusals leave the good bank as it was and the FIFO still a FIFO.
  EXPECT_EQ(FileBytes(bank), CleanBank(2));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// extract must write into a FIFO, and through a symlink to one, without replacing either. "-"
// means standard output, and a directory is refused.
TEST(FileKinds, ExtractWritesIntoAStreamAndReplacesOnlyARegularFile) {
  test::TempDir dir;
  const std::string bank = dir.Write("B.PBK", CleanBank(3));
  const std::string dump = CleanBank(3).substr(2 * kDump, kDump);
  const std::string fifo = dir / "P";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, dir / "stdout");
  for (const std::string& output : {fifo, dir / "stdout"}) {
    // The reader's open blocks until extract opens the FIFO for writing; it then reads to end of
    // file.
    auto reader = std::async(std::launch::async, [&] {
      std::string bytes;
      const int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
      char block[512];
      for (ssize_t n; fd >= 0 && (n = read(fd, block, sizeof block)) > 0;) {
        bytes.append(block, static_cast<std::size_t>(n));
      }
      if (fd >= 0) close(fd);
      return bytes;
    });
    const CliRun run = RunWithin({"extract", bank, "3", "-o", output}, fifo);
    EXPECT_EQ(run.status, 0) << output << run.err;
    ASSERT_EQ(reader.wait_for(kPatience), std::future_status::ready) << output;
    EXPECT_EQ(reader.get(), dump) << output;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << output;
  }
  // Writing through the link must leave the link itself in place.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "stdout"));

  const CliRun toStdout = RunPkeeper({"extract", bank, "3", "-o", "-"});
  EXPECT_EQ(toStdout.status, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, dump);
  // No file named "-" appears in the working directory.
  EXPECT_FALSE(std::filesystem::exists("-"));

  std::filesystem::create_directory(dir / "D.syx");
  const CliRun intoDirectory = RunPkeeper({"extract", bank, "3", "-o", dir / "D.syx"});
  EXPECT_EQ(intoDirectory.status, 1);
  EXPECT_NE(intoDirectory.err.find("D.syx: it is a directory"), std::string::npos)
      << intoDirectory.err;
}

// Even root, who may write anything, leaves a file without write permission alone, and
// makes no backup for a change it cannot make.
TEST(FileKinds, AReadOnlyBankIsNotReplaced) {
  test::TempDir dir;
  std::string spoilt = CleanBank(2);
  spoilt[kDump - 2] = static_cast<char>(spoilt[kDump - 2] ^ 1);  // a wrong checksum to fix
  const std::string one = dir.Write("ONE.syx", CleanBank(1));
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"put", dir / "B.syx", "2", one},
        std::vector<std::string>{"check", "--fix", dir / "B.syx"}}) {
    // Each pass writes a fresh B.syx, makes it read-only, and removes it at the end so the next
    // pass starts anew.
    const std::string bank = dir.Write("B.syx", spoilt);
    ASSERT_EQ(chmod(bank.c_str(), 0444), 0);
    const CliRun run = RunPkeeper(words);
    EXPECT_EQ(run.status, 1) << words[0];
    EXPECT_NE(run.err.find("B.syx: the file is read-only"), std::string::npos) << run.err;
    EXPECT_EQ(FileBytes(bank), spoilt) << words[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "B.BAK")) << words[0];
    std::filesystem::remove(bank);
  }
}

// Standard input as a pipe in place of file descriptor 0 while the sub-command runs.
CliRun RunWithInput(const std::vector<std::string>& words, const std::string& input) {
  // A separate writer thread fills the pipe, so an input larger than the pipe buffer cannot block
  // this thread before the sub-command reads. Closing the write end gives end of file.
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, "", "no pipe"};
  std::thread writer([&] {
    std::size_t done = 0;
    while (done < input.size()) {
      const ssize_t n = write(pipeEnds[1], input.data() + done, input.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(pipeEnds[1]);
  });
  const int savedInput = dup(STDIN_FILENO);
  // fd 0 now refers to the pipe, so the original read end is closed. The saved descriptor restores
  // standard input afterwards.
  dup2(pipeEnds[0], STDIN_FILENO);
  close(pipeEnds[0]);
  const CliRun run = RunPkeeper(words);
  dup2(savedInput, STDIN_FILENO);
  close(savedInput);
  writer.join();
  return run;
}

// "-" reads the bank from standard input for list, diff and extract, with the same output as from
// the file. diff with "-" twice and check --fix on "-" exit with 2.
TEST(FileKinds, DashReadsTheBankFromStandardInput) {
  test::TempDir dir;
  const std::string bank = dir.Write("B.PBK", CleanBank(3));
  const CliRun listed = RunWithInput({"list", "-"}, CleanBank(3));
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, RunPkeeper({"list", bank}).out);
  const CliRun same = RunWithInput({"diff", bank, "-"}, CleanBank(3));
  EXPECT_EQ(same.status, 0) << same.err;
  const CliRun extracted = RunWithInput({"extract", "-", "2", "-o", "-"}, CleanBank(3));
  EXPECT_EQ(extracted.status, 0) << extracted.err;
  // Position 2 of the three-dump bank is bytes 265 to 529.
  EXPECT_EQ(extracted.out, CleanBank(2).substr(kDump));
  EXPECT_EQ(RunPkeeper({"diff", "-", "-"}).status, 2);
  EXPECT_EQ(RunPkeeper({"check", "--fix", "-"}).status, 2);
}

// As diff(1) and cmp(1): a bank that cannot be read is trouble (2), never "they differ".
TEST(FileKinds, DiffTellsEqualDifferentAndTroubleApart) {
  test::TempDir dir;
  const std::string a = dir.Write("A.PBK", CleanBank(2));
  const std::string b = dir.Write("B.PBK", CleanBank(3));
  // Equal banks give 0 and the 2- and 3-dump banks give 1. A missing path or a directory gives 2,
  // in either argument place.
  const struct Case {
    std::string other;
    int status;
  } cases[] = {{a, 0}, {b, 1}, {dir / "NONE.PBK", 2}, {dir.Path(), 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(RunPkeeper({"diff", a, c.other}).status, c.status) << c.other;
    EXPECT_EQ(RunPkeeper({"diff", c.other, a}).status, c.status) << c.other;
  }
}

// -d naming a missing path or a regular file gives one "Cannot read" line and stops before any
// line about MIDI output.
TEST(FileKinds, SendNamesASettingsDirectoryItCannotRead) {
  test::TempDir dir;
  const std::string bank = dir.Write("B.PBK", CleanBank(1));
  for (const std::string& settings : {dir / "none", bank}) {
    const CliRun run = RunPkeeper({"send", "-d", settings, bank});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("Cannot read " + settings), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("MIDI output is off"), std::string::npos) << run.err;
  }
}

TEST(FileKinds, AFileThatIsNoBankGetsOneLine) {
  test::TempDir dir;
  // Five bytes matching the header the check expects, then 300 filler bytes with no dump end. list
  // finds no dump and says so in one line.
  const std::string bytes = std::string("\xF0\x18\x04\x00\x01", 5) + std::string(300, 'x');
  const CliRun run = RunPkeeper({"list", dir.Write("X.PBK", bytes)});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  EXPECT_NE(run.err.find("X.PBK: holds no preset dump"), std::string::npos) << run.err;
}

// A name printed raw could recolour the terminal or split the one-line error.
TEST(FileKinds, ControlCharactersInNamesArePrintedEscaped) {
  test::TempDir dir;
  const std::string one = dir.Write("ONE.syx", CleanBank(1));
  // ESC is shown as \x1b and a newline as \n. The raw name must never reach either stream.
  const struct Case {
    std::string name;
    std::string shown;
  } cases[] = {{"\x1b[31mRED.PBK", "\\x1b[31mRED.PBK"}, {"TWO\nLINES.PBK", "TWO\\nLINES.PBK"}};
  for (const Case& c : cases) {
    const std::string missing = dir / c.name;
    const std::string bank = dir.Write("ok" + c.name, CleanBank(2));
    // Four runs that name the file: put and list on a missing bank, put into an existing bank, and
    // diff of two banks that differ.
    for (const CliRun& run : {RunPkeeper({"put", missing, "1", one}), RunPkeeper({"list", missing}),
                              RunPkeeper({"put", bank, "1", one}),
                              RunPkeeper({"diff", bank, dir.Write("B.PBK", CleanBank(1))})}) {
      const std::string all = run.out + run.err;
      EXPECT_NE(all.find(c.shown), std::string::npos) << all;
      EXPECT_EQ(all.find(c.name), std::string::npos) << all;
      // Standard error is either empty or one line, so the newline in the name did not split it.
      EXPECT_EQ(Lines(run.err).size(), run.err.empty() ? 0u : 1u) << run.err;
    }
  }
}

}  // namespace
}  // namespace pk

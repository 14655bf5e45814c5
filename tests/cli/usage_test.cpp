// Wrong usage exits 2 with one line; help is there for every sub-command.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/cli.h"
#include "cli/cli_run.h"

namespace pk {
namespace {

using test::Lines;
using test::RunPkeeper;

// What the program itself prints for --help.
std::string ProgramHelp() {
  // Runs the built binary through the shell with stdin from /dev/null and returns everything it
  // printed on stdout. If popen fails, the result is empty.
  std::string text;
  FILE* out = ::popen((std::string(PK_BINARY) + " --help </dev/null").c_str(), "r");
  if (out == nullptr) return text;
  char buffer[4096];
  // Appends 4096-byte chunks until fread returns 0 at end or error. The pclose status is ignored,
  // because only the printed text matters here.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
    text.append(buffer, got);
  ::pclose(out);
  return text;
}

TEST(CliUsage, WrongUsageExitsTwoWithOneLine) {
  // Each case is wrong in one way: a missing argument, an extra file, an unknown option, or a
  // value out of range such as preset 0, the reversed range 9-3, 0-16384 or timeout 0.
  const std::vector<std::vector<std::string>> cases = {
      {"list"},
      {"list", "A.PBK", "B.PBK"},
      {"list", "--bogus", "A.PBK"},
      {"check"},
      {"check", "--fix=yes", "A.PBK"},
      {"send"},
      {"send", "--preset"},
      {"send", "--preset", "0", "A.PBK"},
      {"send", "--preset", "two", "A.PBK"},
      {"convert"},
      {"convert", "-o", "", "A.PBK"},
      {"diff", "A.PBK"},
      {"extract", "A.PBK", "1"},
      {"extract", "A.PBK", "x", "-o", "O.SYX"},
      {"put", "A.PBK", "1"},
      {"put", "A.PBK", "-1", "O.SYX"},
      {"receive"},
      {"receive", "A.PBK"},
      {"receive", "--request", "5", "-o", "A.PBK"},
      {"receive", "--request", "9-3", "-o", "A.PBK"},
      {"receive", "--request", "0-16384", "-o", "A.PBK"},
      {"receive", "--timeout", "0", "-o", "A.PBK"},
  };
  for (const auto& words : cases) {
    const test::CliRun run = RunPkeeper(words);
    EXPECT_EQ(run.status, 2) << words[0] << " " << words.size();
    EXPECT_EQ(run.out, "");
    // ASSERT ends the test at the first case that prints more than one line, so starts_with is
    // never judged on multi-line text.
    ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
    // The one line must carry the program and sub-command prefix, for example "pkeeper list: ".
    EXPECT_TRUE(run.err.starts_with("pkeeper " + words[0] + ": ")) << run.err;
  }
}

TEST(CliUsage, EverySubCommandHasItsHelp) {
  for (const char* command :
       {"list", "check", "send", "convert", "diff", "extract", "put", "receive"}) {
    EXPECT_TRUE(IsCliCommand(command));
    const test::CliRun run = RunPkeeper({command, "--help"});
    EXPECT_EQ(run.status, 0);
    // The space after the command name keeps one name from matching as the prefix of a longer one.
    EXPECT_TRUE(run.out.starts_with(std::string("Usage: pkeeper ") + command + " ")) << run.out;
    EXPECT_NE(CliCommandsHelp().find(std::string("pkeeper ") + command + " "), std::string::npos);
  }
  EXPECT_NE(RunPkeeper({"diff", "--help"}).out.find("matched by position"), std::string::npos);
  EXPECT_FALSE(IsCliCommand("V=M"));
  EXPECT_FALSE(IsCliCommand("--help"));
  // The combined sub-command help must appear verbatim inside the top-level --help output.
  EXPECT_NE(ProgramHelp().find(CliCommandsHelp()), std::string::npos);
}

// `pkeeper help COMMAND` is `pkeeper COMMAND --help`; a wrong one is wrong usage.
TEST(CliUsage, HelpCommandPrintsTheSubCommandsHelp) {
  for (const char* command : {"list", "check", "send", "convert", "diff", "extract", "put"}) {
    const test::CliRun run = RunPkeeper({"help", command});
    EXPECT_EQ(run.status, 0) << command;
    // `help COMMAND` must print exactly the same stdout bytes as `COMMAND --help`.
    EXPECT_EQ(run.out, RunPkeeper({command, "--help"}).out) << command;
  }
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"help"}, {"help", "nosuch"}, {"help", "list", "send"}}) {
    const test::CliRun run = RunPkeeper(words);
    EXPECT_EQ(run.status, 2) << words.size();
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("pkeeper help: ")) << run.err;
  }
}

// The program itself hands the sub-commands on before it touches the terminal.
TEST(CliUsage, TheProgramRunsSubCommandsWithTheirExitStatus) {
  // Output goes to /dev/null unless a case says otherwise. With /dev/full every write fails, so
  // the last case expects status 1 when listed results cannot be written.
  const std::string fixtures = std::string(PK_TESTDATA_DIR) + "/proteus/";
  const struct Case {
    std::string words;
    int status;
    std::string output = "/dev/null";
  } cases[] = {
      {"list " + fixtures + "Proteus1Presets.syx", 0},
      {"check " + fixtures + "not_proteus_Carnaval.syx", 1},
      {"diff " + fixtures + "Proteus1Presets.syx", 2},
      // Results that could not be written are no success.
      {"list " + fixtures + "Proteus1Presets.syx", 1, "/dev/full"},
  };
  for (const Case& c : cases) {
    // Both streams are redirected and stdin comes from /dev/null, so the program runs without a
    // terminal.
    const std::string command =
        std::string(PK_BINARY) + " " + c.words + " >" + c.output + " 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    // ASSERT first, because WEXITSTATUS only means something when the child exited normally and
    // was not killed by a signal.
    ASSERT_TRUE(WIFEXITED(status)) << c.words;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.words;
  }
}

}  // namespace
}  // namespace pk

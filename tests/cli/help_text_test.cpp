// The help texts read back as the manual page and the shell completion read them.
#include <gtest/gtest.h>

#include "cli/cli.h"
#include "cli/cli_run.h"
#include "cli/help_text.h"

namespace pk {
namespace {

// Joins the option names with commas, then adds the argument after a blank: -d and --dir with DIR
// give "-d,--dir DIR".
std::string Names(const HelpOption& option) {
  std::string names;
  for (const std::string& name : option.names) names += (names.empty() ? "" : ",") + name;
  return names + (option.argument.empty() ? "" : " " + option.argument);
}

TEST(HelpText, SplitsProseFromOptionsWithTheirContinuedText) {
  // Prose lines join into one text with single blanks. An option line starts a part whose text
  // runs on over the deeper lines below it. --midi-out=NAME yields NAME as the argument. The blank
  // line ends the prose before the usage line, giving 6 parts.
  const std::vector<HelpPart> parts = SplitHelp(
      "Reports what is wrong, per dump\n"
      "and per file.\n"
      "  --fix   rewrite the checksums, after keeping the\n"
      "          file as NAME.BAK\n"
      "  -d, --dir DIR    read PKEEPER.CFG from DIR\n"
      "      --midi-out=NAME  the port, as\n"
      "                       alsa:NAME\n"
      "Progress goes to standard error.\n"
      "\n"
      "  pkeeper list BANK\n");
  ASSERT_EQ(parts.size(), 6u);
  EXPECT_EQ(Names(parts[0].option), "");
  EXPECT_EQ(parts[0].text, "Reports what is wrong, per dump and per file.");
  EXPECT_EQ(Names(parts[1].option), "--fix");
  EXPECT_EQ(parts[1].text, "rewrite the checksums, after keeping the file as NAME.BAK");
  EXPECT_EQ(Names(parts[2].option), "-d,--dir DIR");
  EXPECT_EQ(parts[2].text, "read PKEEPER.CFG from DIR");
  EXPECT_EQ(Names(parts[3].option), "--midi-out NAME");
  EXPECT_EQ(parts[3].text, "the port, as alsa:NAME");
  // A line that is not deeper than the option starts prose again; so does a blank line.
  EXPECT_EQ(parts[4].text, "Progress goes to standard error.");
  EXPECT_EQ(parts[5].text, "pkeeper list BANK");
}

TEST(HelpText, ReadsOptionsAndPositionalsOfAUsageLine) {
  const struct Case {
    std::string usage;
    std::string options;  // Names() of each, joined by "|"
    std::string positionals;
  } cases[] = {
      {"list [--json] BANK", "--json", "BANK"},
      {"check [--json] [--fix] BANK...", "--json|--fix", "BANK..."},
      {"send [--preset N] [--midi-out NAME] [-d DIR] BANK", "--preset N|--midi-out NAME|-d DIR",
       "BANK"},
      {"extract BANK N -o FILE", "-o FILE", "BANK N"},
      {"put BANK N FILE", "", "BANK N FILE"},
      {"diff [--brief] BANK1 BANK2", "--brief", "BANK1 BANK2"},
      {"list [--json] -", "--json", "-"},
  };
  for (const Case& c : cases) {
    // The sub-command word is dropped. An option, bracketed or bare, keeps the argument word
    // written after it, and "-" and "BANK..." stay positionals.
    const UsageWords words = ParseUsage(c.usage);
    std::string options;
    for (const HelpOption& option : words.options) {
      options += (options.empty() ? "" : "|") + Names(option);
    }
    std::string positionals;
    for (const std::string& word : words.positionals) {
      positionals += (positionals.empty() ? "" : " ") + word;
    }
    EXPECT_EQ(options, c.options) << c.usage;
    EXPECT_EQ(positionals, c.positionals) << c.usage;
  }
}

TEST(HelpText, ASubCommandsOptionsComeFromItsUsageAndItsHelpAsOne) {
  // Only send is checked. -d and --dir come back as one option, and -h,--help comes last.
  for (const CliCommandInfo& command : CliCommandTable()) {
    if (command.word != "send") continue;
    std::string options;
    for (const HelpOption& option : CommandOptions(command)) options += Names(option) + "|";
    EXPECT_EQ(options, "--position N|--gap MS|--midi-out NAME|-d,--dir DIR|-h,--help|");
  }
}

// The manual page and the completion offer these options: each sub-command must take
// every one of them, so the table cannot promise what the command refuses.
TEST(HelpText, EverySubCommandTakesTheOptionsItsHelpNames) {
  for (const CliCommandInfo& command : CliCommandTable()) {
    for (const HelpOption& option : CommandOptions(command)) {
      for (const std::string& name : option.names) {
        // An option that takes an argument gets "1" after it. Only "unknown option" is looked for,
        // so other failures, such as a missing bank, do not count.
        std::vector<std::string> words = {std::string(command.word), name};
        if (!option.argument.empty()) words.push_back("1");
        const test::CliRun run = test::RunPkeeper(words);
        EXPECT_EQ(run.err.find("unknown option"), std::string::npos)
            << command.word << " " << name << ": " << run.err;
      }
    }
  }
}

}  // namespace
}  // namespace pk

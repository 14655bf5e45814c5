/*
 * Table-driven tests of ParseCommandLine. The cases are runnable option sets, the separate MIDI
 * input option, arguments that end the program with a status and message, and the help text naming
 * each option. Each table row runs under SCOPED_TRACE with its arguments joined, so a failure
 * names the row.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pk {
namespace {

// Brackets each argument so that blanks inside one stay visible. For example, {"pkeeper", "--dir",
// "/srv/my banks"} becomes "[pkeeper][--dir][/srv/my banks]".
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& arg : args) text += "[" + arg + "]";
  return text;
}

// The four mono/bright combinations the cases expect; kPlain is both off.
constexpr ColourChoice kPlain{};
constexpr ColourChoice kMono{.mono = true};
constexpr ColourChoice kBright{.bright = true};
constexpr ColourChoice kMonoBright{.mono = true, .bright = true};

struct RunCase {
  std::vector<std::string> args;
  std::string directory;
  ColourChoice colours;
  std::optional<std::string> midiOut;
  // True when the run should list MIDI ports.
  bool listMidi;
};

TEST(ParseCommandLine, OptionsThatLetTheProgramRun) {
  // The later of two --dir options wins. Colour words such as "V=bm" set both flags, and they are
  // still read after "--". A value containing "=" keeps everything after the first one.
  const RunCase cases[] = {
      {{"pkeeper"}, "", kPlain, std::nullopt, false},
      {{"pkeeper", "-d", "/srv/pk"}, "/srv/pk", kPlain, std::nullopt, false},
      {{"pkeeper", "-d/srv/pk"}, "/srv/pk", kPlain, std::nullopt, false},
      {{"pkeeper", "--dir", "/srv/my banks"}, "/srv/my banks", kPlain, std::nullopt, false},
      {{"pkeeper", "--dir=/srv/pk", "--dir=/later"}, "/later", kPlain, std::nullopt, false},
      // A directory that looks like an option is still taken as the argument.
      {{"pkeeper", "--dir", "-x"}, "-x", kPlain, std::nullopt, false},
      {{"pkeeper", "--mono"}, "", kMono, std::nullopt, false},
      {{"pkeeper", "--bright"}, "", kBright, std::nullopt, false},
      {{"pkeeper", "--bright", "--mono"}, "", kMonoBright, std::nullopt, false},
      {{"pkeeper", "V=M"}, "", kMono, std::nullopt, false},
      {{"pkeeper", "v=b"}, "", kBright, std::nullopt, false},
      {{"pkeeper", "V=bm", "-d", "/x"}, "/x", kMonoBright, std::nullopt, false},
      {{"pkeeper", "--", "V=M"}, "", kMono, std::nullopt, false},
      {{"pkeeper", "--midi-out", "alsa:USB MIDI"}, "", kPlain, "alsa:USB MIDI", false},
      {{"pkeeper", "--midi-out=file:/tmp/a=b.syx"}, "", kPlain, "file:/tmp/a=b.syx", false},
      {{"pkeeper", "--list-midi"}, "", kPlain, std::nullopt, true},
      // Unambiguous abbreviations, as getopt_long allows.
      {{"pkeeper", "--mon", "--list", "--di=/y"}, "/y", kMono, std::nullopt, true},
  };
  for (const auto& c : cases) {
    const CommandLineResult result = ParseCommandLine(c.args);
    SCOPED_TRACE(Joined(c.args));
    // A runnable case has no exit status; the message is printed only to explain a failure.
    EXPECT_FALSE(result.exitStatus.has_value()) << result.message;
    EXPECT_EQ(result.options.directory, c.directory);
    EXPECT_EQ(result.options.colours.mono, c.colours.mono);
    EXPECT_EQ(result.options.colours.bright, c.colours.bright);
    EXPECT_EQ(result.options.midiOut, c.midiOut);
    EXPECT_EQ(result.options.listMidi, c.listMidi);
  }
}

// The input port for "Receive Patches" is given apart from the output port.
TEST(ParseCommandLine, MidiInNamesTheInputPortApartFromTheOutput) {
  const CommandLineResult both =
      ParseCommandLine({"pkeeper", "--midi-in", "jack:mod:out", "--midi-out=alsa:20:0"});
  ASSERT_FALSE(both.exitStatus.has_value()) << both.message;
  EXPECT_EQ(both.options.midiIn, "jack:mod:out");
  EXPECT_EQ(both.options.midiOut, "alsa:20:0");
  // Without --midi-in the input stays unset, even when an output is given.
  const CommandLineResult none = ParseCommandLine({"pkeeper", "--midi-out=x"});
  EXPECT_EQ(none.options.midiIn, std::nullopt);
  const CommandLineResult missing = ParseCommandLine({"pkeeper", "--midi-in"});
  // A missing argument is a usage error, status 2.
  EXPECT_EQ(missing.exitStatus, 2);
  const std::string help = ParseCommandLine({"pkeeper", "--help"}).message;
  EXPECT_NE(help.find("--midi-in=NAME"), std::string::npos) << help;
}

struct ExitCase {
  std::vector<std::string> args;
  int status;
  std::string messageStart;  // the message must begin with this
};

TEST(ParseCommandLine, HelpVersionAndUsageErrorsEndTheProgram) {
  // Arguments are decided in order. "--mono --help --bogus" shows help (status 0), but "--bogus
  // --help" fails on --bogus first. In "-hx", h is acted on before x is seen.
  const ExitCase cases[] = {
      {{"pkeeper", "--help"}, 0, "Usage: pkeeper [OPTION]..."},
      {{"/usr/local/bin/pkeeper", "-h"}, 0, "Usage: pkeeper [OPTION]..."},
      {{"pkeeper", "--mono", "--help", "--bogus"}, 0, "Usage:"},
      {{"pkeeper", "--version"}, 0, "pkeeper (Patchkeeper) 1.0\n"},
      {{"pkeeper", "--bogus", "--help"}, 2, "pkeeper: unrecognized option '--bogus'\n"},
      {{"pkeeper", "-x"}, 2, "pkeeper: invalid option -- 'x'\n"},
      {{"pkeeper", "-hx"}, 0, "Usage:"},
      {{"pkeeper", "-d"}, 2, "pkeeper: option requires an argument -- 'd'\n"},
      {{"pkeeper", "--dir"}, 2, "pkeeper: option '--dir' requires an argument\n"},
      {{"pkeeper", "--dir="}, 2, "pkeeper: option '--dir' requires a non-empty argument\n"},
      {{"pkeeper", "--midi-out"}, 2, "pkeeper: option '--midi-out' requires an argument\n"},
      {{"pkeeper", "--mono=yes"}, 2, "pkeeper: option '--mono' doesn't allow an argument\n"},
      {{"pkeeper", "--m"},
       2,
       "pkeeper: option '--m' is ambiguous; possibilities: '--mono' '--midi-out' '--midi-in'"},
      {{"pkeeper", "--=x"}, 2, "pkeeper: unrecognized option '--=x'\n"},
      // The program takes no file or directory words: the old "/DIR" form is refused.
      {{"pkeeper", "/srv/pk"}, 2, "pkeeper: unexpected argument '/srv/pk'\n"},
      {{"pkeeper", "V=X"}, 2, "pkeeper: unexpected argument 'V=X'\n"},
      {{"pkeeper", "-"}, 2, "pkeeper: unexpected argument '-'\n"},
  };
  for (const auto& c : cases) {
    const CommandLineResult result = ParseCommandLine(c.args);
    SCOPED_TRACE(Joined(c.args));
    ASSERT_TRUE(result.exitStatus.has_value());
    EXPECT_EQ(*result.exitStatus, c.status);
    EXPECT_TRUE(result.message.starts_with(c.messageStart)) << result.message;
    // Only failures must end with the pointer to --help; help and version output are not checked
    // for it.
    if (c.status != 0) {
      EXPECT_TRUE(result.message.ends_with("Try 'pkeeper --help' for more information.\n"))
          << result.message;
    }
  }
}

TEST(ParseCommandLine, HelpNamesEveryOption) {
  // The test looks for each option's spelling, the settings file name and both colour words.
  const std::string help = HelpText("pkeeper");
  for (const char* option : {"--dir=DIR", "-d,", "--mono", "--bright", "--midi-out=NAME",
                             "--list-midi", "--help", "--version", "PKEEPER.CFG", "V=M", "V=B"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace pk

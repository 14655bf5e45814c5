/*
 * Checks how ParseCliArgs splits a sub-command's words into positionals, option values, flags and
 * the help request, and how it reports the first usage error; then checks how ParsePosition reads
 * a position. Each parser call declares -o and --output as the options that take a value and
 * --json as the only flag.
 */
#include "cli/cli_args.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pk {
namespace {

// Brackets each word, so empty or blank words stay visible in failure messages.
std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += "[" + word + "]";
  return text;
}

// The sub-commands' options are read as written: whole names, short and long forms
// apart, a value after "=" or in the next word.
TEST(ParseCliArgs, WordsOptionsAndValuesInAnyOrder) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    bool help;
  };
  // -o and --output keep separate keys. A later --output replaces "x=y.syx", which also shows the
  // split at the first "=". Words after "--" are positional, "-" is positional, and -h or --help
  // set help without being declared.
  const Case cases[] = {
      {{"a.syx", "--json", "b.syx"}, {"a.syx", "b.syx"}, {}, {"--json"}, false},
      {{"-o", "out.syx", "in.pbk"}, {"in.pbk"}, {{"-o", "out.syx"}}, {}, false},
      {{"--output=x=y.syx", "--output", "z"}, {}, {{"--output", "z"}}, {}, false},
      {{"-o=a", "--output=b"}, {}, {{"-o", "a"}, {"--output", "b"}}, {}, false},
      // A value that looks like an option is still the value.
      {{"-o", "--json"}, {}, {{"-o", "--json"}}, {}, false},
      {{"--", "--json", "-h"}, {"--json", "-h"}, {}, {}, false},
      {{"-", "--json"}, {"-"}, {}, {"--json"}, false},
      {{"x", "-h"}, {"x"}, {}, {}, true},
      {{"--help", "--json"}, {}, {}, {"--json"}, true},
  };
  for (const auto& c : cases) {
    const CliArgs args = ParseCliArgs(c.words, {"-o", "--output"}, {"--json"});
    SCOPED_TRACE(Joined(c.words));
    EXPECT_EQ(args.error, "");
    EXPECT_EQ(args.positional, c.positional);
    EXPECT_EQ(args.values, c.values);
    EXPECT_EQ(args.flags, c.flags);
    EXPECT_EQ(args.help, c.help);
  }
}

TEST(ParseCliArgs, TheFirstUsageErrorStopsTheWalk) {
  // Only the first error is reported, so '--also' never appears. A flag takes no "=" value, and a
  // value glued to a short option is not split off.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus", "--also"}, "unknown option '--bogus'"},
      {{"--jso"}, "unknown option '--jso'"},  // no abbreviations
      {{"--json=yes"}, "unknown option '--json=yes'"},
      {{"-oout.syx"}, "unknown option '-oout.syx'"},
      {{"-hx"}, "unknown option '-hx'"},
      {{"a", "--output"}, "option '--output' needs a value"},
      {{"-o"}, "option '-o' needs a value"},
  };
  for (const auto& [words, error] : cases) {
    const CliArgs args = ParseCliArgs(words, {"-o", "--output"}, {"--json"});
    EXPECT_EQ(args.error, error) << Joined(words);
  }
}

TEST(ParsePosition, DigitsFromOne) {
  // Only plain digits worth 1 or more pass. A sign, a blank, a trailing letter or an empty string
  // gives no position.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"1", 1},
      {"256", 256},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"2x", std::nullopt},
      {" 2", std::nullopt},
  };
  for (const auto& [text, position] : cases) EXPECT_EQ(ParsePosition(text), position) << text;
}

}  // namespace
}  // namespace pk

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"

namespace pk {

// The help texts are written for people, in a shape that the manual page and the shell
// completion read back: an option line starts with two to six blanks and a dash, its
// names ("-d, --dir DIR" or "-d, --dir=DIR") end at two blanks, and its text goes on in
// lines indented deeper than six; every other line is prose, and a blank line ends a
// paragraph.

struct HelpOption {
  std::vector<std::string> names;  // "-d", "--dir"
  std::string argument;            // "DIR"; empty for an option that takes none
};

// An option with its text, or a paragraph of prose (no names); lines joined by blanks.
struct HelpPart {
  HelpOption option;
  std::string text;
};

std::vector<HelpPart> SplitHelp(std::string_view help);

// What a usage line ("send [--preset N] [-d DIR] BANK") asks for after its first word:
// the options with their arguments, and the positional words in order ("BANK", "N",
// "BANK..." for one or more).
struct UsageWords {
  std::vector<HelpOption> options;
  std::vector<std::string> positionals;
};

UsageWords ParseUsage(std::string_view usage);

// Every option a sub-command takes, from its usage and its help, --help included; an
// option named in both places is one entry with all its names.
std::vector<HelpOption> CommandOptions(const CliCommandInfo& command);

}  // namespace pk

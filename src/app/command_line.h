#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/colours.h"

namespace pk {

// What the command line asks for when the program is to run.
struct CommandLineOptions {
  std::string directory;               // -d/--dir: where PKEEPER.CFG lives; empty: not given
  ColourChoice colours;                // --mono, --bright, or the words V=M, V=B, V=MB
  std::optional<std::string> midiOut;  // --midi-out: port name that wins over the settings
  std::optional<std::string> midiIn;   // --midi-in: the same for the input port
  bool listMidi = false;               // --list-midi: print the output ports and exit
};

struct CommandLineResult {
  CommandLineOptions options;
  // Set when the program must end at once (help, version, a usage error): print `message`
  // (to standard output for status 0, standard error otherwise) and exit with this status.
  std::optional<int> exitStatus;
  std::string message;
};

// Reads the arguments GNU style. args[0] is the program's name as started. No I/O.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// The --help text for a program started as `programName`.
std::string HelpText(const std::string& programName);
// The --version text.
std::string VersionText();

}  // namespace pk

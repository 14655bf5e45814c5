#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// Where a sub-command writes: results to `out`, errors and progress to `err`.
struct CliIo {
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal = false;  // progress redraws one line instead of printing lines
};

struct CliOutcome {
  int status = 0;  // 0 success, 1 problems found or the work failed, 2 wrong usage
  int signal = 0;  // an ending signal stopped the work: the program ends by it
};

// Whether the first argument names a sub-command, so that the full-screen program is
// not started.
bool IsCliCommand(std::string_view word);

// Runs the sub-command args[1] with the arguments after it; args[0] is the program name.
CliOutcome RunCli(const std::vector<std::string>& args, const CliIo& io);

// The lines of the program's --help that list the sub-commands.
std::string CliCommandsHelp();

// One row of the table that drives the sub-commands, as the manual page and the shell
// completion read it (both are made from it, so that they cannot drift from --help).
struct CliCommandInfo {
  std::string_view word;
  std::string_view usage;    // the words after the program name, the sub-command first
  std::string_view summary;  // one line, no full stop
  std::string_view details;  // the rest of the sub-command's --help
};
std::vector<CliCommandInfo> CliCommandTable();

}  // namespace pk

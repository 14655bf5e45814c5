#include <cstdio>
#include <ostream>

#include "base/text.h"
#include "cli/bank_check.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/dump_view.h"
#include "cli/json_text.h"

namespace pk {

CliOutcome RunList(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {}, {"--json"});
  if (args.help) {
    io.out << CommandHelp("list");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "list", args.error);
  if (args.positional.size() != 1) return UsageError(io, "list", "expects one bank file");
  const std::string& path = args.positional[0];
  std::string bank;
  if (!ReadBank(io, path, bank)) return {1};
  const BankReport report = CheckBank(bank);
  // A file that is no bank at all gets one line, not one per block that looked like a dump.
  if (ReadableDumps(report).empty()) return Failure(io, path + ": holds no preset dump");
  const bool json = args.Flag("--json");
  for (const DumpReport& dump : report.dumps) {
    if (!dump.readable) {
      io.err << "pkeeper: " << Escaped(path) << ": position " << dump.position
             << " is not a whole preset dump (see 'pkeeper check')\n";
      continue;
    }
    const DumpView view = ViewDump(dump.bytes);
    if (json) {
      // A script compares and prints names without the dump's blanks; the stored form
      // stays at hand for tools that write it back.
      io.out << "{\"position\":" << dump.position << ",\"preset\":" << view.presetNumber
             << ",\"name\":" << JsonString(std::string(TrimBlanks(view.name)))
             << ",\"paddedName\":" << JsonString(view.name)
             << ",\"layer1\":" << JsonString(view.layer1)
             << ",\"layer2\":" << JsonString(view.layer2) << "}\n";
      continue;
    }
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%4d %5d  ", dump.position, view.presetNumber);
    char layer1[24];
    std::snprintf(layer1, sizeof layer1, "%-16s  ", view.layer1.c_str());
    io.out << numbers << Printable(view.name) << "  " << layer1 << view.layer2 << "\n";
  }
  return {};
}

}  // namespace pk

/*
 * Compares two banks position by position and prints what differs. RunDiff reads and checks both
 * banks into lists of dumps, then walks to the end of the longer list. Positions whose bytes match
 * are skipped. Every other position goes to ReportDifference, which reports a dump found in only
 * one bank, a pair that is not whole in both, or each parameter that differs. The status is 0 when
 * nothing differs, 1 when something does, and 2 when a bank cannot be read.
 */
#include <algorithm>
#include <ostream>

#include "cli/bank_check.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/dump_differences.h"
#include "cli/json_text.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"

namespace pk {
namespace {

// Example: "position 3 'Piano'"; characters that cannot print show as '?'.
std::string Label(const DumpReport& dump) {
  return "position " + std::to_string(dump.position) + " '" +
         Printable(NameFromDump(dump.bytes.substr(kDumpNameAt, kDumpNameBytes))) + "'";
}

// One position where the banks differ; a or b is null where that bank has no dump.
void ReportDifference(const DumpReport* a, const DumpReport* b,
                      const std::vector<std::string>& fileNames, std::ostream& out) {
  // Only one pointer can be null here. The bank that has the dump is named: fileNames[0] when a is
  // present, fileNames[1] otherwise.
  if (!a || !b) {
    const DumpReport* there = a ? a : b;
    out << "position " << there->position << ": only in " << Escaped(fileNames[a ? 0 : 1]) << "\n";
    return;
  }
  // Both dumps sit at the same index, so a's position stands for both.
  if (!a->readable || !b->readable) {
    out << "position " << a->position
        << ": differs, and is not a whole preset dump in both banks\n";
    return;
  }
  // Both dumps are readable, which meets DumpDifferences' precondition of whole dumps. One line is
  // printed per differing parameter.
  for (const DumpDifference& d : DumpDifferences(a->bytes, b->bytes)) {
    out << Label(*a) << ": " << d.name << " " << d.before << " -> " << d.after << "\n";
  }
}

}  // namespace

CliOutcome RunDiff(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {}, {});
  if (args.help) {
    io.out << CommandHelp("diff");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "diff", args.error);
  if (args.positional.size() != 2) return UsageError(io, "diff", "expects two bank files");
  if (args.positional[0] == "-" && args.positional[1] == "-") {
    return UsageError(io, "diff", "only one of the banks can be '-', standard input");
  }
  // As diff(1) and cmp(1): trouble is 2, so that a script never takes it for "differ".
  constexpr int kTrouble = 2;
  std::string banks[2];
  for (int i = 0; i < 2; ++i) {
    // A read failure ends with 2, before any comparison is printed.
    if (!ReadBank(io, args.positional[static_cast<std::size_t>(i)], banks[i])) return {kTrouble};
  }
  const BankReport left = CheckBank(banks[0]);
  const BankReport right = CheckBank(banks[1]);
  int differing = 0;
  // Example: banks with 5 and 3 dumps give 5 positions; positions 4 and 5 are reported as only in
  // the first bank.
  const std::size_t count = std::max(left.dumps.size(), right.dumps.size());
  for (std::size_t k = 0; k < count; ++k) {
    const DumpReport* a = k < left.dumps.size() ? &left.dumps[k] : nullptr;
    const DumpReport* b = k < right.dumps.size() ? &right.dumps[k] : nullptr;
    // Byte-identical dumps are neither counted nor printed.
    if (a && b && a->bytes == b->bytes) continue;
    ++differing;
    ReportDifference(a, b, args.positional, io.out);
  }
  return {differing == 0 ? 0 : 1};
}

}  // namespace pk

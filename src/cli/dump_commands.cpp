/*
 * Copies one preset dump out of a bank (extract) and writes one into a bank (put). Both commands
 * find their dump with DumpAt. DumpAt turns a 1-based position into an index into the bank's
 * checked dump list. It refuses a position past the end and a dump that is not whole. put keeps
 * the target position's preset number, and replaces the bank only after it has been saved under
 * its backup name.
 */
#include <ostream>

#include "cli/bank_check.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "platform/file_system.h"
#include "preset/dump_layout.h"

namespace pk {
namespace {

// The dump at the 1-based position, or null (told on the error stream) when there is no
// whole preset dump there.
const DumpReport* DumpAt(const CliIo& io, const std::string& path, const BankReport& report,
                         int position) {
  // ParsePosition only gives values from 1 up, so the index is 0-based: position 1 is index 0.
  const auto index = static_cast<std::size_t>(position - 1);
  if (index < report.dumps.size() && report.dumps[index].readable) return &report.dumps[index];
  // Only the message is wanted; the callers return status 1 themselves when the result is null.
  Failure(io, path + ": no whole preset dump at position " + std::to_string(position));
  return nullptr;
}

}  // namespace

CliOutcome RunExtract(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {"-o", "--output"}, {});
  if (args.help) {
    io.out << CommandHelp("extract");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "extract", args.error);
  // -o is taken before --output.
  const auto output = args.Value("-o") ? args.Value("-o") : args.Value("--output");
  // An empty -o value is refused here as a usage error, not left to fail later as a write.
  if (args.positional.size() != 2 || !output || output->empty()) {
    return UsageError(io, "extract", "expects a bank file, a position and -o FILE");
  }
  const std::optional<int> position = ParsePosition(args.positional[1]);
  if (!position) return UsageError(io, "extract", "the position must be a number from 1 up");
  const std::string& path = args.positional[0];
  std::string bank;
  if (!ReadBank(io, path, bank)) return {1};
  const BankReport report = CheckBank(bank);
  const DumpReport* dump = DumpAt(io, path, report, *position);
  if (dump == nullptr) return {1};
  // "-" sends the raw 265 bytes to standard output instead of a file.
  if (*output == "-") {
    io.out << dump->bytes;
    return {};
  }
  std::string error;
  if (!WriteFileAtomically(*output, dump->bytes, error)) return Failure(io, error);
  return {};
}

CliOutcome RunPut(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {}, {});
  if (args.help) {
    io.out << CommandHelp("put");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "put", args.error);
  if (args.positional.size() != 3) {
    return UsageError(io, "put", "expects a bank file, a position and a dump file");
  }
  const std::optional<int> position = ParsePosition(args.positional[1]);
  if (!position) return UsageError(io, "put", "the position must be a number from 1 up");
  const std::string& path = args.positional[0];
  const std::string& dumpPath = args.positional[2];
  // The bank is replaced in place, so it must be a real file; the dump file may still be "-".
  if (path == "-") return UsageError(io, "put", "the bank is replaced, so it cannot be '-'");

  std::string incoming;
  // The dump is read and checked before the bank, so a bad dump fails without the bank ever being
  // read.
  if (!ReadBank(io, dumpPath, incoming)) return {1};
  const BankReport incomingReport = CheckBank(incoming);
  // The exact size is required as well as one readable dump, so a file with bytes after the dump
  // is refused.
  if (incoming.size() != kDumpBytes || incomingReport.dumps.size() != 1 ||
      !incomingReport.dumps[0].readable) {
    return Failure(io, dumpPath + ": is not one whole 265-byte preset dump");
  }
  std::string bank;
  if (!ReadBank(io, path, bank)) return {1};
  const BankReport report = CheckBank(bank);
  const DumpReport* target = DumpAt(io, path, report, *position);
  if (target == nullptr) return {1};

  // The position keeps its preset number. The checksum byte stays as the file has it: it
  // covers the parameters only, so a new preset number does not change it.
  std::string dump = incoming;
  // The two bytes at kDumpNumberAt are copied from the target, so the position keeps its preset
  // number.
  dump.replace(kDumpNumberAt, 2, target->bytes.substr(kDumpNumberAt, 2));
  std::string updated = bank;
  // The new dump has exactly kDumpBytes bytes, so the bank's size and the offsets of every other
  // dump stay as they were.
  updated.replace(target->offset, kDumpBytes, dump);

  // Nothing is reported when the replacement fails, because ReplaceKeepingBackup has already
  // written the reason.
  if (!ReplaceKeepingBackup(io, path, updated)) return {1};
  io.err << "pkeeper: " << Escaped(path) << ": position " << *position
         << " replaced, the old file kept as " << Escaped(BackupName(path)) << "\n";
  return {};
}

}  // namespace pk

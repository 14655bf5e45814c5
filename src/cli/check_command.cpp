/*
 * Runs the check sub-command: it reads each bank, checks it, optionally repairs its checksums and
 * prints the report as text lines or JSON lines. When --fix rewrote a file, the file is read and
 * checked again, so the output and the exit status describe the bank as it is now written. A fixed
 * numbering offset over the whole bank is printed once, and it replaces every per-dump
 * preset-number warning.
 */
#include <algorithm>
#include <ostream>

#include "cli/bank_check.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/json_text.h"

namespace pk {
namespace {

// A bank numbered from a fixed offset is said so once, instead of a warning per dump.
bool Shown(const DumpProblem& problem, int numberOffset) {
  // Only numbering problems carry a preset number of 0 or more, so every other problem is always
  // shown.
  return numberOffset == 0 || problem.presetNumber < 0;
}

std::string OffsetText(const BankReport& report, int numberOffset) {
  const std::vector<const DumpReport*> readable = ReadableDumps(report);
  // This is called only with a nonzero offset, which needs at least two readable dumps, so front
  // and back exist. For example, positions 1-64 with offset 64 read "preset numbers 64-127 stand
  // at positions 1-64".
  const int first = readable.front()->position;
  const int last = readable.back()->position;
  return "preset numbers " + std::to_string(first - 1 + numberOffset) + "-" +
         std::to_string(last - 1 + numberOffset) + " stand at positions " + std::to_string(first) +
         "-" + std::to_string(last) + ": every number is its position's plus " +
         std::to_string(numberOffset);
}

void PrintText(const CliIo& io, const std::string& path, const BankReport& report) {
  const int numberOffset = FixedNumberOffset(report);
  if (numberOffset != 0) {
    io.out << Escaped(path) << ": warning: " << OffsetText(report, numberOffset) << "\n";
  }
  for (const DumpReport& dump : report.dumps) {
    for (const DumpProblem& problem : dump.problems) {
      if (!Shown(problem, numberOffset)) continue;
      // Warnings are marked; errors carry no level word.
      io.out << Escaped(path) << ": position " << dump.position << " (offset " << dump.offset
             << "): " << (problem.error ? "" : "warning: ") << "the dump " << problem.text << "\n";
    }
  }
  for (const std::string& problem : report.fileProblems) {
    io.out << Escaped(path) << ": " << problem << "\n";
  }
}

std::string JsonProblems(const std::vector<DumpProblem>& problems, int numberOffset) {
  std::string text = "[";
  for (const DumpProblem& problem : problems) {
    if (!Shown(problem, numberOffset)) continue;
    // Anything past the opening bracket means an object is already written, so a comma goes first.
    if (text.size() > 1) text += ',';
    text += "{\"level\":";
    text += problem.error ? "\"error\"" : "\"warning\"";
    text += ",\"text\":" + JsonString("the dump " + problem.text) + "}";
  }
  return text + "]";
}

void PrintJson(const CliIo& io, const std::string& path, const BankReport& report) {
  const int numberOffset = FixedNumberOffset(report);
  if (numberOffset != 0) {
    io.out << "{\"file\":" << JsonString(path)
           << ",\"position\":null,\"problems\":[{\"level\":\"warning\",\"text\":"
           << JsonString(OffsetText(report, numberOffset)) << "}]}\n";
  }
  for (const DumpReport& dump : report.dumps) {
    // Every dump gets a line, even one with no shown problem, whose problems array is then empty.
    io.out << "{\"file\":" << JsonString(path) << ",\"position\":" << dump.position
           << ",\"offset\":" << dump.offset << ",\"length\":" << dump.bytes.size()
           << ",\"problems\":" << JsonProblems(dump.problems, numberOffset) << "}\n";
  }
  for (const std::string& problem : report.fileProblems) {
    // File problems are always errors and have no position.
    io.out << "{\"file\":" << JsonString(path)
           << ",\"position\":null,\"problems\":[{\"level\":\"error\",\"text\":"
           << JsonString(problem) << "}]}\n";
  }
}

// Rewrites the wrong checksums; false when the file could not be kept or written.
bool Repair(const CliIo& io, const std::string& path, const std::string& bank,
            const BankReport& report) {
  int fixed = 0;
  const std::string repaired = FixChecksums(bank, report, fixed);
  // With nothing to rewrite, the file is left alone and no backup is made.
  if (fixed == 0) return true;
  if (!ReplaceKeepingBackup(io, path, repaired)) return false;
  io.err << "pkeeper: " << Escaped(path) << ": " << fixed
         << " checksum byte(s) rewritten, the old file kept as " << Escaped(BackupName(path))
         << "\n";
  return true;
}

}  // namespace

CliOutcome RunCheck(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {}, {"--json", "--fix"});
  if (args.help) {
    io.out << CommandHelp("check");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "check", args.error);
  if (args.positional.empty()) return UsageError(io, "check", "expects at least one bank file");
  // Standard input cannot be rewritten, so any '-' among the banks refuses the whole run before a
  // file is read.
  if (args.Flag("--fix") && std::ranges::count(args.positional, "-") > 0) {
    return UsageError(io, "check", "--fix rewrites files, not standard input");
  }
  int status = 0;
  for (const std::string& path : args.positional) {
    std::string bank;
    // An unreadable bank makes the status 1, but the remaining banks are still checked.
    if (!ReadBank(io, path, bank)) {
      status = 1;
      continue;
    }
    BankReport report = CheckBank(bank);
    if (args.Flag("--fix")) {
      if (!Repair(io, path, bank, report)) {
        status = 1;
        continue;
      }
      if (!ReadBank(io, path, bank)) {
        status = 1;
        continue;
      }
      report = CheckBank(bank);
    }
    if (args.Flag("--json")) {
      PrintJson(io, path, report);
    } else {
      PrintText(io, path, report);
    }
    // Warnings alone leave the status at 0.
    if (report.HasErrors()) status = 1;
  }
  return {status};
}

}  // namespace pk

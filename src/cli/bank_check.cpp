/*
 * Cuts a bank into its F0…F7 messages, checks each one and repairs checksums from the report that
 * results. CheckBank scans the bytes and hands each message to CheckMessage, which fills in the
 * dump's problems and its readable flag; stray bytes become file problems. The counting, numbering
 * and repair functions only read that report. Its string views point into the checked bank, so the
 * bank must outlive the report, and FixChecksums must get the same bank.
 */
#include "cli/bank_check.h"

#include <algorithm>
#include <cstdio>

namespace pk {
namespace {

std::uint8_t At(std::string_view bytes, std::size_t i) {
  return static_cast<std::uint8_t>(bytes[i]);
}

std::string Hex(std::uint8_t byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string HexRun(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += ' ';
    text += Hex(At(bytes, i));
  }
  return text;
}

void CheckMessage(DumpReport& dump) {
  const std::string_view m = dump.bytes;
  auto error = [&](std::string text) { dump.problems.push_back({true, std::move(text), -1}); };
  if (m.size() != kDumpBytes) {
    error("is " + std::to_string(m.size()) + " bytes long, not 265");
  }
  if (!dump.ended) error("has no F7 at its end");
  const bool headerOk = HasDumpHeader(m);
  if (!headerOk) {
    error("has the header " + HexRun(m.substr(0, kDumpHeaderBytes)) + ", not F0 18 04 <device> 01");
  }
  // Byte 0 is the F0 and, when the message ended, the last byte is the F7; only the bytes between
  // them are data.
  const std::size_t dataEnd = dump.ended ? m.size() - 1 : m.size();
  int highBytes = 0;
  std::size_t firstHigh = 0;
  for (std::size_t i = 1; i < dataEnd; ++i) {
    if (At(m, i) < 0x80) continue;
    if (highBytes++ == 0) firstHigh = i;
  }
  if (highBytes > 0) {
    error("has " + std::to_string(highBytes) +
          " data byte(s) with the top bit set, the first at offset " +
          std::to_string(dump.offset + firstHigh));
  }
  // The number is two 7-bit bytes, low first: a low byte 5 and a high byte 1 give 133. A mismatch
  // is only a warning, and it carries the number for FixedNumberOffset.
  if (headerOk && m.size() > kDumpNumberAt + 1) {
    const int number = At(m, kDumpNumberAt) + 128 * At(m, kDumpNumberAt + 1);
    if (number != dump.position - 1) {
      dump.problems.push_back({false,
                               "holds preset number " + std::to_string(number) + ", not " +
                                   std::to_string(dump.position - 1) + " as its position says",
                               -1, number});
    }
  }
  dump.readable = headerOk && dump.ended && m.size() == kDumpBytes;
  // Checksums are compared only on a whole, well-formed message without high data bytes; a wrong
  // one records the right value for FixChecksums.
  if (dump.readable && highBytes == 0) {
    const std::uint8_t should = DumpChecksum(m);
    const std::uint8_t is = At(m, kDumpChecksumAt);
    if (should != is) {
      dump.problems.push_back(
          {true, "has the checksum byte " + Hex(is) + ", the parameters give " + Hex(should),
           should});
    }
  }
}

}  // namespace

bool BankReport::HasErrors() const {
  return Errors() > 0;
}

int BankReport::Errors() const {
  // Every file problem counts as an error; warnings come only from dumps.
  int count = static_cast<int>(fileProblems.size());
  for (const DumpReport& dump : dumps) {
    for (const DumpProblem& problem : dump.problems) count += problem.error ? 1 : 0;
  }
  return count;
}

int BankReport::Warnings() const {
  int count = 0;
  for (const DumpReport& dump : dumps) {
    for (const DumpProblem& problem : dump.problems) count += problem.error ? 0 : 1;
  }
  return count;
}

BankReport CheckBank(std::string_view bank) {
  BankReport report;
  const std::size_t n = bank.size();
  std::size_t at = 0;
  while (at < n) {
    if (At(bank, at) == kSysExStart) {
      std::size_t end = at + 1;
      while (end < n && At(bank, end) != kSysExEnd && At(bank, end) != kSysExStart) ++end;
      DumpReport dump;
      dump.position = static_cast<int>(report.dumps.size()) + 1;
      dump.offset = at;
      dump.ended = end < n && At(bank, end) == kSysExEnd;
      dump.bytes = bank.substr(at, (dump.ended ? end + 1 : end) - at);
      CheckMessage(dump);
      // The message holds at least its F0, so the scan always advances; without an F7 it stops on
      // the next F0 or at the end.
      at += dump.bytes.size();
      report.dumps.push_back(std::move(dump));
      continue;
    }
    std::size_t end = at;
    while (end < n && At(bank, end) != kSysExStart) ++end;
    const std::string count = std::to_string(end - at) + " byte(s) at offset " + std::to_string(at);
    // A stray run reaching the end of the file is reported as trailing.
    report.fileProblems.push_back(end == n ? count + " trail the last dump"
                                           : count + " belong to no dump");
    at = end;
  }
  // A bank with no readable dump gets a file problem, so it always has errors.
  if (ReadableDumps(report).empty()) {
    report.fileProblems.push_back(n == 0 ? "is empty: it holds no preset dump"
                                         : "holds no preset dump");
  }
  return report;
}

int FixedNumberOffset(const BankReport& report) {
  const std::vector<const DumpReport*> readable = ReadableDumps(report);
  if (readable.size() < 2) return 0;
  int offset = 0;
  for (const DumpReport* dump : readable) {
    const auto numbering =
        std::find_if(dump->problems.begin(), dump->problems.end(),
                     [](const DumpProblem& problem) { return problem.presetNumber >= 0; });
    // A dump whose number matches its position has no numbering problem and ends the search with
    // 0. So a found offset is never 0, and offset == 0 only marks the first dump. Positions 1 and
    // 2 holding 64 and 65 both give own = 64.
    if (numbering == dump->problems.end()) return 0;
    const int own = numbering->presetNumber - (dump->position - 1);
    if (offset == 0) offset = own;
    if (own != offset) return 0;
  }
  return offset;
}

std::vector<const DumpReport*> ReadableDumps(const BankReport& report) {
  std::vector<const DumpReport*> readable;
  for (const DumpReport& dump : report.dumps) {
    if (dump.readable) readable.push_back(&dump);
  }
  return readable;
}

std::string FixChecksums(std::string_view bank, const BankReport& report, int& fixed) {
  std::string out(bank);
  fixed = 0;
  for (const DumpReport& dump : report.dumps) {
    for (const DumpProblem& problem : dump.problems) {
      // Only checksum problems carry a value of 0 or more; every other byte stays as read.
      if (problem.checksumShouldBe < 0) continue;
      out[dump.offset + kDumpChecksumAt] = static_cast<char>(problem.checksumShouldBe);
      ++fixed;
    }
  }
  return out;
}

}  // namespace pk

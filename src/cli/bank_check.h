#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "preset/dump_layout.h"

namespace pk {

// A bank cut into its SysEx messages: each message runs from an F0 to the next F7 (or to
// the byte before the next F0, or the end of the file, when the F7 is missing). Bytes
// outside any message are problems of the file. Positions count the messages from 1; in
// a sound bank they are the positions of its 265-byte dumps.
struct DumpProblem {
  bool error = true;          // false: a warning, which real banks may carry
  std::string text;           // what is wrong, as a sentence fragment
  int checksumShouldBe = -1;  // for a wrong checksum byte: the right one
  int presetNumber = -1;      // for a preset number other than the position's: that number
};

struct DumpReport {
  int position = 0;
  std::size_t offset = 0;  // of the first byte, in the file
  std::string_view bytes;  // the message, into the checked text
  bool ended = false;      // closed by F7
  std::vector<DumpProblem> problems;
  // A whole 265-byte message with a Proteus preset dump's header and F7: one that can be
  // listed, sent, compared and repaired.
  bool readable = false;
};

struct BankReport {
  std::vector<DumpReport> dumps;
  std::vector<std::string> fileProblems;  // stray bytes, trailing bytes, no dump at all
  bool HasErrors() const;
  int Errors() const;
  int Warnings() const;
};

// Every problem of every message of the bank. The report points into `bank`.
BankReport CheckBank(std::string_view bank);

// Banks numbered from a fixed offset of their positions (64-127 at positions 1-64, as
// the board's user banks are): that offset, when every readable dump, more than one,
// holds its position's number plus it; 0 otherwise.
int FixedNumberOffset(const BankReport& report);

// The readable dumps of the bank, in order (those CheckBank finds readable).
std::vector<const DumpReport*> ReadableDumps(const BankReport& report);

// The bank with every wrong checksum byte of the report set right and no other byte
// changed; `fixed` counts them.
std::string FixChecksums(std::string_view bank, const BankReport& report, int& fixed);

}  // namespace pk

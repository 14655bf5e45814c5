#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "midi/sysex_assembler.h"
#include "preset/bank_file.h"

namespace pk {

// What a receive has taken in so far.
struct ReceiveTally {
  int accepted = 0;
  std::string lastName;              // of the last accepted dump
  int ignored = 0;                   // messages that are no preset dump of the dialect
  std::vector<std::string> refused;  // each dump kept out, named, with why
  std::vector<int> missing;          // requested presets that never answered
  std::string workingCopyError;      // set when the working copy could not be written

  bool operator==(const ReceiveTally&) const = default;
};

// The dialect's request for the dump of preset `number` (0-16383) from device `device`.
std::vector<std::uint8_t> PresetRequest(int device, int number);

// "70, 93": the numbers as the reports list them.
std::string PresetNumberList(const std::vector<int>& numbers);

// The working copy of a bank being received: its name without the extension, then ".$$$".
std::string ReceiveWorkingPath(const std::string& bankPath);

// Collects the preset dumps that arrive on MIDI input into a new bank. Each dump passes
// the bank checker's rules (checksum included) or is kept out and named; whatever else
// comes is counted and dropped. Accepted dumps go on to the working copy at once, so
// that a crash keeps them; Finish writes the bank whole.
class ReceiveSession {
 public:
  explicit ReceiveSession(std::string bankPath);

  // Creates the working copy. It fails rather than overwrite one that is already there:
  // that is what an earlier receive or editing session left, and may be all of it.
  bool Start(std::string& error);
  void Take(std::span<const std::uint8_t> bytes);
  // Whether a dump of that preset number came (taken or refused) since Start.
  bool Answered(int number) const { return answered_.count(number) > 0; }
  void NoteMissing(int number) { tally_.missing.push_back(number); }

  const ReceiveTally& Tally() const { return tally_; }
  const std::string& Bank() const { return bank_; }
  const std::string& Path() const { return bankPath_; }
  const std::string& WorkingPath() const { return workingPath_; }
  // True when every dump that came was taken and every requested one came.
  bool Whole() const { return tally_.refused.empty() && tally_.missing.empty(); }

  // Writes the bank atomically with the dumps in the order they came, then drops the
  // working copy. With no dump taken nothing is written and false is given.
  bool Finish(std::string& error);

 private:
  void Judge(const InputEvent& event);
  void Accept(const std::vector<std::uint8_t>& dump);

  std::string bankPath_;
  std::string workingPath_;
  BankFile workingCopy_;
  SysExAssembler assembler_;
  std::string bank_;
  std::set<int> answered_;
  ReceiveTally tally_;
};

}  // namespace pk

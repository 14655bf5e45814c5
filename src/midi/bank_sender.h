#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

class MidiOut;

// A bank file is a row of 265-byte preset dumps. Only a block that is a well-formed dump
// goes to the board: a cut-off dump or one whose F7 was overwritten would leave the board
// waiting, and a stray status byte inside one would start notes of its own.
struct HeldBackBlock {
  std::size_t position = 0;  // of the 265-byte block, from 1
  std::string reason;        // "has no F7 at its end"
};
struct SortedBank {
  std::vector<std::string_view> dumps;  // the well-formed dumps, in file order
  std::vector<HeldBackBlock> heldBack;  // every other block, a short last one included
};
SortedBank SortBank(std::string_view bank);
// SortBank's dumps only.
std::vector<std::string_view> SendableDumps(std::string_view bank);
// "position 10 has a data byte with the top bit set"
std::string HeldBackText(const HeldBackBlock& block);

// What a bank send came to.
struct BankSendResult {
  std::size_t sent = 0;  // dumps that went out whole
  bool stopped = false;  // the caller asked to stop, or the output failed, before the end
};

// Sends the dumps one after another, each unchanged and whole. After each one
// `afterEach(k)` (k dumps sent so far) is asked whether to go on; a stop therefore falls
// between two dumps. Output that is off, or fails on the way, stops the send as well.
BankSendResult SendDumps(MidiOut& out, const std::vector<std::string_view>& dumps,
                         const std::function<bool(std::size_t)>& afterEach);

// The time a cable takes for that many bytes, in whole seconds rounded up.
int CableSeconds(std::size_t bytes);

}  // namespace pk

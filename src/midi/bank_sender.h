#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

class Clock;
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

// A pause after every dump of a send: older boards need time to store each preset. It
// starts once the dump has had its cable time, so that it is all the board's.
struct DumpGap {
  Clock* clock = nullptr;
  std::chrono::milliseconds pause{0};
  bool Any() const { return clock != nullptr && pause.count() > 0; }
};

// Sends the dumps one after another, each unchanged and whole, with the gap after each
// one. Then `afterEach(k)` (k dumps sent so far) is asked whether to go on; a stop
// therefore falls between two dumps. Output that is off, or fails on the way, stops the
// send as well.
BankSendResult SendDumps(MidiOut& out, const std::vector<std::string_view>& dumps,
                         const std::function<bool(std::size_t)>& afterEach,
                         const DumpGap& gap = {});

// The time a cable takes for that many bytes, to the microsecond, and in whole seconds
// rounded up.
std::chrono::microseconds CableTime(std::size_t bytes);
int CableSeconds(std::size_t bytes);

// What a send of that many more dumps still takes, the pauses after them included, in
// whole seconds rounded up.
int SendSecondsLeft(std::size_t dumps, std::chrono::milliseconds pause);

}  // namespace pk

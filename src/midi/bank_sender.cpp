/*
 * Splits a bank into dump-sized blocks, sends the well-formed ones in file order and works out how
 * long a send takes on the cable. SortBank sorts each block by its fault, and SendDumps sleeps on
 * the gap's clock after each dump before asking afterEach whether to go on.
 */
#include "midi/bank_sender.h"

#include <cstdint>

#include "base/clock.h"
#include "midi/midi_out.h"
#include "midi/midi_pacer.h"
#include "preset/dump_layout.h"

namespace pk {

SortedBank SortBank(std::string_view bank) {
  SortedBank sorted;
  std::size_t position = 1;
  // substr stops at the end of the bank, so the last block may be shorter than kDumpBytes;
  // position counts blocks from 1 whether they are kept or held back.
  for (std::size_t at = 0; at < bank.size(); at += kDumpBytes, ++position) {
    const std::string_view block = bank.substr(at, kDumpBytes);
    const DumpFault fault = FindDumpFault(block);
    if (fault == DumpFault::None) {
      sorted.dumps.push_back(block);
    } else if (fault == DumpFault::WrongLength) {
      sorted.heldBack.push_back(
          {position, "is cut off after " + std::to_string(block.size()) + " bytes"});
    } else {
      sorted.heldBack.push_back({position, std::string(DumpFaultText(fault))});
    }
  }
  return sorted;
}

std::vector<std::string_view> SendableDumps(std::string_view bank) {
  return SortBank(bank).dumps;
}

std::string HeldBackText(const HeldBackBlock& block) {
  return "position " + std::to_string(block.position) + " " + block.reason;
}

// Multiplies before dividing so short dumps keep their precision: at 3125 bytes per second, 265
// bytes take 1,000,000 × 265 / 3125 = 84,800 µs.
std::chrono::microseconds CableTime(std::size_t bytes) {
  return std::chrono::microseconds(std::int64_t{1'000'000} * static_cast<std::int64_t>(bytes) /
                                   kMidiCableBytesPerSecond);
}

BankSendResult SendDumps(MidiOut& out, const std::vector<std::string_view>& dumps,
                         const std::function<bool(std::size_t)>& afterEach, const DumpGap& gap) {
  BankSendResult result;
  for (const std::string_view dump : dumps) {
    if (!out.Enabled()) break;
    // A failed port turns output off; that dump did not arrive whole.
    if (!out.SendByteString(dump)) break;
    ++result.sent;
    if (gap.Any()) gap.clock->Sleep(CableTime(dump.size()) + gap.pause);
    if (afterEach && !afterEach(result.sent)) break;
  }
  // Any early break counts as stopped, including output already off before the first dump; an
  // empty list gives sent 0 and stopped false.
  result.stopped = result.sent < dumps.size();
  return result;
}

int CableSeconds(std::size_t bytes) {
  const std::size_t rate = kMidiCableBytesPerSecond;
  // Ceiling division: one byte past a whole second of data adds a full second, and zero bytes give
  // 0.
  return static_cast<int>((bytes + rate - 1) / rate);
}

int SendSecondsLeft(std::size_t dumps, std::chrono::milliseconds pause) {
  const auto total = CableTime(dumps * kDumpBytes) + pause * static_cast<std::int64_t>(dumps);
  // Adding 999,999 before dividing rounds any fraction of a second up to a whole one.
  return static_cast<int>((total.count() + 999'999) / 1'000'000);
}

}  // namespace pk

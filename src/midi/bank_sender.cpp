#include "midi/bank_sender.h"

#include <cstdint>

#include "base/clock.h"
#include "midi/midi_out.h"
#include "midi/midi_pacer.h"

namespace pk {

std::vector<std::string_view> SendableDumps(std::string_view bank) {
  std::vector<std::string_view> dumps;
  for (std::size_t at = 0; at + kBankDumpBytes <= bank.size(); at += kBankDumpBytes) {
    const std::string_view block = bank.substr(at, kBankDumpBytes);
    if (static_cast<unsigned char>(block.front()) == 0xF0) dumps.push_back(block);
  }
  return dumps;
}

std::chrono::microseconds CableTime(std::size_t bytes) {
  return std::chrono::microseconds(std::int64_t{1'000'000} * static_cast<std::int64_t>(bytes) /
                                   kMidiCableBytesPerSecond);
}

BankSendResult SendDumps(MidiOut& out, const std::vector<std::string_view>& dumps,
                         const std::function<bool(std::size_t)>& afterEach, const DumpGap& gap) {
  BankSendResult result;
  for (const std::string_view dump : dumps) {
    if (!out.Enabled()) break;
    out.SendByteString(dump);
    // A failed port turns output off; that dump did not arrive whole.
    if (!out.Enabled()) break;
    ++result.sent;
    if (gap.Any()) gap.clock->Sleep(CableTime(dump.size()) + gap.pause);
    if (afterEach && !afterEach(result.sent)) break;
  }
  result.stopped = result.sent < dumps.size();
  return result;
}

int CableSeconds(std::size_t bytes) {
  const std::size_t rate = kMidiCableBytesPerSecond;
  return static_cast<int>((bytes + rate - 1) / rate);
}

int SendSecondsLeft(std::size_t dumps, std::chrono::milliseconds pause) {
  const auto total = CableTime(dumps * kBankDumpBytes) + pause * static_cast<std::int64_t>(dumps);
  return static_cast<int>((total.count() + 999'999) / 1'000'000);
}

}  // namespace pk

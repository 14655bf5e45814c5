#include "midi/bank_sender.h"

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

BankSendResult SendDumps(MidiOut& out, const std::vector<std::string_view>& dumps,
                         const std::function<bool(std::size_t)>& afterEach) {
  BankSendResult result;
  for (const std::string_view dump : dumps) {
    if (!out.Enabled()) break;
    out.SendByteString(dump);
    // A failed port turns output off; that dump did not arrive whole.
    if (!out.Enabled()) break;
    ++result.sent;
    if (afterEach && !afterEach(result.sent)) break;
  }
  result.stopped = result.sent < dumps.size();
  return result;
}

int CableSeconds(std::size_t bytes) {
  const std::size_t rate = kMidiCableBytesPerSecond;
  return static_cast<int>((bytes + rate - 1) / rate);
}

}  // namespace pk

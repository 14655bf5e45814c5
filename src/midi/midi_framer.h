#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pk {

// Cuts a byte stream into whole MIDI messages, as the sequencer APIs want them: a SysEx
// message from F0 to F7 (however many sends it arrived in), or one channel or system
// message. Running status is written out in full. Bytes that can never form a message
// (data bytes with no status, a channel message cut short by the next status) are left
// out, since a sequencer would refuse the whole send for them.
class MidiFramer {
 public:
  using Message = std::vector<std::uint8_t>;

  std::vector<Message> Add(std::span<const std::uint8_t> bytes);
  // True while a message is waiting for more bytes (an open SysEx, say).
  bool Pending() const { return !message_.empty(); }

 private:
  void StartStatus(std::uint8_t status, std::vector<Message>& out);

  Message message_;
  std::size_t expected_ = 0;  // length of the message being built; 0 for SysEx
  std::uint8_t runningStatus_ = 0;
  bool inSysEx_ = false;
};

}  // namespace pk

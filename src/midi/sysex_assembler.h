#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pk {

// What the input side made of the bytes that arrived.
struct InputEvent {
  enum class Kind {
    SysEx,    // a whole message, F0 to F7
    Cut,      // a SysEx message ended by a new F0 or another status byte before its F7
    TooLong,  // a SysEx message longer than the limit; `length` counts it, `bytes` its start
    Other,    // one message that is not SysEx (a note, a controller, a song position ...)
  };
  Kind kind = Kind::SysEx;
  std::vector<std::uint8_t> bytes;  // the message as kept (for TooLong: its first bytes)
  std::size_t length = 0;           // the whole message's length on the wire
};

// Builds messages from the bytes of MIDI input however a driver cuts them up. Real-time
// bytes (F8-FF) may come anywhere, inside a SysEx message too, and are dropped: clock and
// active sensing are no messages of a bank. A status byte other than F7 ends a SysEx
// message; data bytes after a channel status byte are further messages of that status
// (running status) until a SysEx or system common byte cancels it.
class SysExAssembler {
 public:
  // SysEx messages are kept up to `limit` bytes; a longer one is reported as TooLong.
  explicit SysExAssembler(std::size_t limit) : limit_(limit) {}

  void Feed(std::span<const std::uint8_t> bytes);
  // The next event, in the order the messages ended.
  std::optional<InputEvent> Next();

 private:
  void FeedByte(std::uint8_t byte);
  void EndSysEx(InputEvent::Kind kind);
  void StartChannelMessage(std::uint8_t status);

  std::size_t limit_;
  bool inSysEx_ = false;
  std::vector<std::uint8_t> sysEx_;
  std::size_t sysExLength_ = 0;
  std::uint8_t runningStatus_ = 0;  // 0: none
  std::size_t dataWanted_ = 0;      // data bytes the current non-SysEx message still needs
  std::vector<std::uint8_t> other_;
  std::vector<InputEvent> events_;
  std::size_t nextEvent_ = 0;
};

}  // namespace pk

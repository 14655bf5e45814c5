#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pk {

// One MIDI output device. Send is given whole messages (a SysEx message from F0 to F7,
// a dump, or a run of channel messages) and reports failure with a reason.
class MidiPort {
 public:
  virtual ~MidiPort() = default;
  virtual std::string Name() const = 0;
  virtual bool Send(std::span<const std::uint8_t> bytes, std::string& error) = 0;
  // The MPU-401 reset and UART commands; the real devices of today ignore it.
  virtual void Reset() {}
  // False when the last send found the receiver gone (it quit or restarted) and could
  // not connect to it again: what was sent then reached nobody. The next send tries again.
  virtual bool Connected() const { return true; }
  // Waits, within a limit, until what was sent has left the program, so that ending it
  // loses nothing: the command line calls it before closing the port.
  virtual void Drain() {}
};

}  // namespace pk

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_port.h"

namespace pk {

class Clock;

// The single path of every byte to the board. With dataPort 0 (no port configured) all
// operations but LineDelay do nothing.
class MidiOut {
 public:
  explicit MidiOut(Clock& clock);

  // Hands over the device; null turns output off.
  void Attach(std::unique_ptr<MidiPort> port, int dataPort);
  bool Enabled() const { return dataPort_ != 0 && port_ != nullptr; }
  MidiPort* Port() { return port_.get(); }

  // Called once with a message for the user when the port fails; output is off then.
  std::function<void(const std::string&)> onFailure;

  std::uint8_t PutMidiByte(std::uint8_t byte);
  void ResetMidiPort();
  void SendHexString(std::string_view hex, int& readBack);
  void SendHexString(std::string_view hex);
  void SendByteString(std::string_view bytes);
  void NoteOn(int status, int note, int velocity);
  void NoteOff(int status, int note);
  // Waits (n + 1) blocks of 0.794 ms through the clock; 0 waits nothing.
  void LineDelay(int count);

 private:
  void Send(const std::vector<std::uint8_t>& bytes);

  Clock& clock_;
  std::unique_ptr<MidiPort> port_;
  int dataPort_ = 0;
};

}  // namespace pk

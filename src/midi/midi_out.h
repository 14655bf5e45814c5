#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_port.h"
#include "midi/note_tracker.h"

namespace pk {

class Clock;

// The single path of every byte to the board. With dataPort 0 (no port configured) all
// operations but LineDelay do nothing. It knows which notes it left sounding, and turns
// them off before the device is replaced or closed, so that no note holds for ever on a
// board when the program ends in the middle of a phrase.
class MidiOut {
 public:
  explicit MidiOut(Clock& clock);
  // Notes off, then the device closes.
  ~MidiOut();
  MidiOut(const MidiOut&) = delete;
  MidiOut& operator=(const MidiOut&) = delete;

  // Hands over the device; null turns output off. Notes still sounding on the old device
  // are turned off first.
  void Attach(std::unique_ptr<MidiPort> port, int dataPort);
  // Notes off, what was sent leaves the program (MidiPort::Drain), device closed, output
  // off: the end of the program.
  void Close();
  bool Enabled() const { return dataPort_ != 0 && port_ != nullptr; }
  // Whether the last send reached the receiver; see MidiPort::Connected.
  bool Connected() const { return !Enabled() || port_->Connected(); }
  MidiPort* Port() { return port_.get(); }

  // Called once with a message for the user when the port fails; output is off then.
  std::function<void(const std::string&)> onFailure;
  // Called with a message for the user when a send is refused because a system-exclusive
  // message in it is malformed; nothing of that send reaches the port, which stays on.
  std::function<void(const std::string&)> onRefused;
  // Called when a send finds the receiver gone, or connected again.
  std::function<void()> onConnectionChange;

  std::uint8_t PutMidiByte(std::uint8_t byte);
  void ResetMidiPort();
  void SendHexString(std::string_view hex, int& readBack);
  void SendHexString(std::string_view hex);
  // False when nothing went out: output off, the send refused, the port failed or not
  // connected. A system-exclusive message goes whole in one call.
  bool SendByteString(std::string_view bytes);
  void NoteOn(int status, int note, int velocity);
  void NoteOff(int status, int note);
  // Turns off every note sent through here (by any call) and not turned off since: one
  // note-off for each, on its channel.
  void AllNotesOff();
  // Whether the note (channel 0-15) is sounding; for tests and checks.
  bool NoteSounding(int channel, int note) const { return notes_.Sounding(channel, note); }
  int SoundingNotes() const { return notes_.Count(); }
  // Waits (n + 1) blocks of 0.794 ms through the clock; 0 waits nothing.
  void LineDelay(int count);

 private:
  bool Send(const std::vector<std::uint8_t>& bytes);
  // Turns the sounding notes off on the device being let go; a failure there does not
  // matter any more.
  void ReleaseNotes();

  Clock& clock_;
  std::unique_ptr<MidiPort> port_;
  int dataPort_ = 0;
  NoteTracker notes_;
};

}  // namespace pk

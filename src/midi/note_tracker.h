#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "midi/midi_framer.h"

namespace pk {

// Which notes a byte stream to a device leaves sounding, so that they can be turned off
// when the program ends or the device is replaced. Running status is understood, a
// note-on with velocity 0 is a note-off, bytes inside a SysEx are no notes, and the All
// Sound Off and All Notes Off controllers end a channel's notes.
class NoteTracker {
 public:
  // Bytes about to be sent. Their note-ons count at once, so that a send cut short
  // (the program ending in the middle of its pacing) leaves no note unaccounted for;
  // turning off a note that never sounded does no harm.
  void Sending(std::span<const std::uint8_t> bytes);
  // The bytes of the last Sending reached the device: everything in them counts now.
  void Sent();
  // The device is gone: nothing sounds there any more.
  void Clear();

  // channel 0-15, note 0-127.
  bool Sounding(int channel, int note) const;
  int Count() const;
  // A note-off (9n nn 00, as the program sends them) for each sounding note, channel by
  // channel and note by note.
  std::vector<std::uint8_t> NoteOffs() const;

 private:
  void Apply(const MidiFramer::Message& message);

  MidiFramer framer_;
  std::vector<MidiFramer::Message> unsent_;  // messages of the last Sending
  std::array<std::bitset<128>, 16> sounding_{};
};

}  // namespace pk

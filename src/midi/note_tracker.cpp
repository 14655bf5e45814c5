/*
 * Keeps the sounding notes as sixteen 128-bit sets, one per channel, filled from the whole
 * messages the framer returns. Sending marks note-ons at once and keeps the messages. Sent then
 * applies all of them in order, so note-offs clear bits only once the bytes reached the device.
 * Clear drops both the half-framed bytes and every sounding note. NoteOffs turns the sets into the
 * bytes that end those notes.
 */
#include "midi/note_tracker.h"

namespace pk {
namespace {

constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kAllSoundOff = 120;
constexpr std::uint8_t kAllNotesOff = 123;

bool IsNoteOn(const MidiFramer::Message& m) {
  // Velocity 0 is left out here; Apply clears the bit for it once the send is done.
  return m.size() == 3 && (m[0] & 0xF0) == kNoteOn && m[2] != 0;
}

}  // namespace

void NoteTracker::Sending(std::span<const std::uint8_t> bytes) {
  // Replaces unsent_: messages of an earlier Sending that saw no Sent are never applied, though
  // their note-ons were already counted.
  unsent_ = framer_.Add(bytes);
  for (const auto& message : unsent_) {
    if (IsNoteOn(message)) sounding_[message[0] & 0x0F].set(message[1]);
  }
}

void NoteTracker::Sent() {
  // In order: a note turned off and on again in one send is sounding afterwards.
  for (const auto& message : unsent_) Apply(message);
  unsent_.clear();
}

void NoteTracker::Apply(const MidiFramer::Message& message) {
  if (message.size() != 3) return;
  auto& channel = sounding_[message[0] & 0x0F];
  switch (message[0] & 0xF0) {
    case kNoteOn:
      // Velocity 0 clears the bit: 90 3C 00 ends note 60 on the first channel.
      channel.set(message[1], message[2] != 0);
      break;
    case kNoteOff:
      channel.reset(message[1]);
      break;
    case kControlChange:
      // reset() with no argument clears all 128 notes of the channel.
      if (message[1] == kAllSoundOff || message[1] == kAllNotesOff) channel.reset();
      break;
    default:
      break;
  }
}

void NoteTracker::Clear() {
  // A fresh framer drops any half-framed message, so bytes for the next device are framed from
  // their start.
  framer_ = MidiFramer();
  unsent_.clear();
  for (auto& channel : sounding_) channel.reset();
}

bool NoteTracker::Sounding(int channel, int note) const {
  // Out-of-range arguments answer false instead of indexing past the sets.
  if (channel < 0 || channel > 15 || note < 0 || note > 127) return false;
  return sounding_[static_cast<std::size_t>(channel)].test(static_cast<std::size_t>(note));
}

int NoteTracker::Count() const {
  int count = 0;
  for (const auto& channel : sounding_) count += static_cast<int>(channel.count());
  return count;
}

std::vector<std::uint8_t> NoteTracker::NoteOffs() const {
  std::vector<std::uint8_t> bytes;
  for (std::size_t channel = 0; channel < sounding_.size(); ++channel) {
    for (std::size_t note = 0; note < 128; ++note) {
      if (!sounding_[channel].test(note)) continue;
      // Status 0x90 | channel with velocity 0; note 64 on channel 2 gives 92 40 00.
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(kNoteOn | channel),
                                 static_cast<std::uint8_t>(note), 0});
    }
  }
  return bytes;
}

}  // namespace pk

#pragma once

#include <cstddef>
#include <cstdint>

namespace pk {

// Status byte of a note-on message on MIDI channel 1; channel n is this plus n - 1.
inline constexpr int kNoteOnChannel1 = 0x90;

// Whole length of a message by its status byte; 0 for SysEx, which runs to F7.
constexpr std::size_t MidiMessageLength(std::uint8_t status) {
  if (status < 0xF0) {
    const int kind = status >> 4;
    return kind == 0xC || kind == 0xD ? 2 : 3;
  }
  switch (status) {
    case 0xF1:  // time code quarter frame
    case 0xF3:  // song select
      return 2;
    case 0xF2:  // song position
      return 3;
    case 0xF0:
      return 0;
    default:
      return 1;
  }
}

}  // namespace pk

#pragma once

namespace pk {

// Status byte of a note-on message on MIDI channel 1; channel n is this plus n - 1.
inline constexpr int kNoteOnChannel1 = 0x90;

}  // namespace pk

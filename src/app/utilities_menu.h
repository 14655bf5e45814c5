#pragma once

namespace pk {

struct Context;

// The File Utilities menu: play a MIDI file, send a bank, convert a Proteus bank, receive
// a bank from MIDI in.
void UtilitiesMenu(Context& ctx);

// Lets the user choose a file of the MIDI directory and plays it with the player program;
// nothing when no player is set. The caller redraws the screen.
void PlayMidiFile(Context& ctx);

}  // namespace pk

#pragma once

namespace pk {

struct Context;

// The board's control menu: one visit runs one command (a reset, a mode, a volume, a
// curve, a bank, a user option, a MIDI mode or the sample audition) and returns. Its
// windows stay on the screen; the caller puts back or draws its own.
void MidiOptionsMenu(Context& ctx);

}  // namespace pk

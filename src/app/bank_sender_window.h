#pragma once

#include <string>

namespace pk {

struct Context;

// Sends the bank file of that name (from the bank directory, without its directory) to
// the board dump by dump, showing which preset goes out and how far the send has come.
// Esc stops it between two dumps. The window stays until the caller redraws the screen.
// With MIDI output off it says so and sends nothing.
void SendBank(Context& ctx, const std::string& fileName);

// The message that a send is pointless: MIDI output is off.
void ShowMidiOutputOff(Context& ctx);

}  // namespace pk

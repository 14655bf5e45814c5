#pragma once

#include "app/midi_setup.h"
#include "cli/receive_loop.h"

namespace pk {

struct Context;

struct ReceiveScreenOptions {
  MidiInputAccess inputs;
  Clock::Duration requestTimeout = kDefaultRequestTimeout;
};

// File Utils "4. Receive Patches": asks for the new bank's name in the bank directory,
// then listens on the MIDI input port (--midi-in, else the "MIDI In" setting), showing
// what arrived and what was kept out. R asks the module for a range of presets one at a
// time; Esc ends, and the bank is written whole with the dumps in the order they came.
// Accepted dumps go to the working copy NAME.$$$ as they arrive.
void ReceivePatches(Context& ctx, const ReceiveScreenOptions& options = {});

}  // namespace pk

#pragma once

#include <string>

#include "app/configure_checks.h"
#include "app/midi_setup.h"

namespace pk {

struct Context;

// Main-menu entry 5: asks whether to configure, then runs the form of settings in a ring
// of fields. F10 checks the field being left, writes the settings file into the program
// directory and applies the new settings at once, reconnecting MIDI output when its port
// or on/off changed; Esc leaves with nothing changed.
void ConfigureScreen(Context& ctx, const MidiPortAccess& ports = {},
                     const MidiInputAccess& inputs = {});

// Shows the cleaned name in its field (when it fits) and checks it; a failure shows the
// "Uh-Oh!" window until a key and returns false (the caller runs the field again).
bool CheckPathField(Context& ctx, const std::string& name, int width, int row, int column,
                    PathCheck check);

}  // namespace pk

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_input.h"

namespace pk {

// An input port by the name the user writes ("MIDI In = " line, --midi-in), matched as
// output port names are: alsa:NAME, jack:NAME, NAME (ALSA first, then JACK), file:PATH;
// empty picks the first input port that is no loop-back. Null with a message when none.
struct OpenedInput {
  std::unique_ptr<MidiInput> input;
  std::string error;
};
OpenedInput OpenMidiInput(const std::string& name);

// One line per input port: the name to use, then what the system calls it.
std::vector<std::string> ListMidiInputs();

}  // namespace pk

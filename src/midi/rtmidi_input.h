#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_input.h"
#include "midi/rtmidi_port.h"

namespace pk {

// Input ports of one sequencer interface, by their full names; empty with a reason in
// problem when there are none or the interface cannot run here. Never prints anything.
std::vector<std::string> ListSequencerInputs(SequencerApi api, std::string& problem);

// Opens the input port of exactly this full name, SysEx, clock and active sensing let
// through (the assembler drops what it does not want). Null with a reason when it fails.
std::unique_ptr<MidiInput> OpenSequencerInput(SequencerApi api, const std::string& portName,
                                              std::string& error);

// Raw bytes from a MIDI device node or a FIFO, read without waiting.
std::unique_ptr<MidiInput> OpenFileInput(const std::string& path, std::string& error);

}  // namespace pk

#pragma once

#include <memory>
#include <string>

#include "midi/midi_port.h"

namespace pk {

// Raw bytes to a MIDI device node (/dev/midi1, /dev/snd/midiC1D0) or to an ordinary file,
// which then holds exactly the bytes sent. The kernel driver paces a device node itself.
// Returns null with a reason in error when the path cannot be opened.
std::unique_ptr<MidiPort> OpenFilePort(const std::string& path, std::string& error);

}  // namespace pk

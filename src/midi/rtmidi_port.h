#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_port.h"

namespace pk {

class Clock;

// The two sequencer interfaces of Linux that the MIDI library reaches.
enum class SequencerApi { Alsa, Jack };

const char* SequencerApiPrefix(SequencerApi api);  // "alsa", "jack"

// Output ports of one interface, by their full names. Empty when there are none or the
// interface cannot run here; in that case problem says why. Never prints anything.
std::vector<std::string> ListSequencerPorts(SequencerApi api, std::string& problem);

// Opens the output port of exactly this full name. Messages are paced at bytesPerSecond.
// Returns null with a reason in error when it fails. Never prints anything.
std::unique_ptr<MidiPort> OpenSequencerPort(SequencerApi api, const std::string& portName,
                                            Clock& clock, int bytesPerSecond, std::string& error);

}  // namespace pk

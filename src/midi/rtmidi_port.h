#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_port.h"

namespace pk {

class Clock;

// The two sequencer interfaces of Linux. The MIDI library reaches both for input; output
// goes through it to ALSA only (JACK output: jack_port.h).
enum class SequencerApi { Alsa, Jack };

const char* SequencerApiPrefix(SequencerApi api);  // "alsa", "jack"

// ALSA sequencer output ports, by their full names. Empty when there are none or the
// sequencer cannot run here; in that case problem says why. Never prints anything.
std::vector<std::string> ListAlsaPorts(std::string& problem);

// Opens the ALSA output port of exactly this full name. Messages are paced at
// bytesPerSecond. Returns null with a reason in error when it fails. Never prints anything.
std::unique_ptr<MidiPort> OpenAlsaPort(const std::string& portName, Clock& clock,
                                       int bytesPerSecond, std::string& error);

}  // namespace pk

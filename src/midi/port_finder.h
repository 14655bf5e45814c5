#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_pacer.h"
#include "midi/midi_port.h"

namespace pk {

// What MidiOut takes as "a port is configured" when the port comes only from the command
// line (--midi-out) and the settings name no data port.
inline constexpr int kAssumedDataPort = 0x330;

class Clock;

// A port name as the user writes it ("MIDI Out = " line, --midi-out):
//   alsa:NAME, jack:NAME  a sequencer port whose name holds NAME (any case), or an ALSA
//                         client:port number such as 20:0
//   NAME                  the same, ALSA first, then JACK
//   file:PATH             raw bytes to a device node or an ordinary file
//   none                  no output
//   (empty)               the first hardware output port
struct OpenedPort {
  std::unique_ptr<MidiPort> port;  // null: no output
  std::string error;               // why not, when a port was wanted; empty for "none"
};
OpenedPort OpenMidiPort(const std::string& name, Clock& clock,
                        int bytesPerSecond = kMidiCableBytesPerSecond);

// One line per output port: the name to use, then what the system calls it.
std::vector<std::string> ListMidiPorts();

// Index of the first name that the pattern picks, as OpenMidiPort matches them.
std::optional<std::size_t> MatchPortName(const std::vector<std::string>& names,
                                         std::string_view pattern);

// The port a pattern picks from a list, as MatchPortName does; an empty pattern picks the
// first port that is no loop-back.
std::optional<std::size_t> ChoosePort(const std::vector<std::string>& names,
                                      const std::string& pattern);

// True for the name that turns output off ("none", any case).
bool IsNoPort(std::string_view name);

// True for ports that only loop MIDI back into the computer.
bool IsThroughPort(std::string_view name);

}  // namespace pk

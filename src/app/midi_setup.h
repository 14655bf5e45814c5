#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "midi/input_finder.h"
#include "midi/port_finder.h"

namespace pk {

struct Context;
class FirstFrameTerminal;
class MidiOut;

// How ports are listed and opened; the program uses the system's, tests their own.
struct MidiPortAccess {
  std::function<std::vector<std::string>()> list = ListMidiPorts;
  std::function<OpenedPort(const std::string& name, Clock& clock)> open =
      [](const std::string& name, Clock& clock) { return OpenMidiPort(name, clock); };
};

// How input ports are listed and opened, as MidiPortAccess for output.
struct MidiInputAccess {
  std::function<std::vector<std::string>()> list = ListMidiInputs;
  std::function<OpenedInput(const std::string& name)> open = OpenMidiInput;
};

// Opens the output port for the settings and attaches it to ctx.midi. Output is on when
// the Address setting is not 0 or a port is given on the command line (which wins over
// the "MIDI Out" setting). Returns the message for the user when the port cannot be
// opened (output is off then), or "" when all went well or output is meant to be off.
// The foot line follows the output either way.
std::string ConnectMidiOutput(Context& ctx, const std::optional<std::string>& midiOutOption,
                              const MidiPortAccess& ports = {});

// As ConnectMidiOutput, but the port (a JACK or ALSA client takes a while to open) is
// opened only once the terminal has shown its first screen, where the foot line says that
// it is connecting meanwhile. A port that cannot be opened is told in a message then.
void ConnectMidiOutputAfterFirstFrame(Context& ctx, FirstFrameTerminal& terminal,
                                      const std::optional<std::string>& midiOutOption);

// The foot line's base text: the port in use, or how to turn output on.
std::string MidiOutputFootText(MidiOut& midi);

// The --list-midi output: one port per line, the name to use first. Returns the exit
// status; with no ports a note goes to the error stream and the list stays empty.
int PrintMidiPorts(std::ostream& out, std::ostream& err);

}  // namespace pk

/*
 * Opens the MIDI output port named by the command line or the settings, and attaches it to
 * ctx.midi. It can do this at once, or after the terminal's first frame so that a slow port does
 * not hold up the screen. Either way, the foot line shows the outcome, and a failed open leaves
 * output detached. It also prints the port listing for --list-midi.
 */
#include "app/midi_setup.h"

#include <ostream>

#include "app/context.h"
#include "app/first_frame_terminal.h"
#include "midi/input_finder.h"
#include "midi/port_finder.h"
#include "ui/message_window.h"

namespace pk {
namespace {

// Returns the problem, as ConnectMidiOutput does.
std::string Connect(Context& ctx, const std::optional<std::string>& midiOutOption,
                    const MidiPortAccess& ports) {
  // The output is detached first, so a port that is not wanted or fails to open leaves output off
  // rather than still on the previous port.
  ctx.midi.Attach(nullptr, 0);
  const bool wanted = ctx.settings.dataPort != 0 || midiOutOption.has_value();
  if (!wanted) return "";
  // A name given on the command line wins over the "MIDI Out" setting.
  const std::string name = midiOutOption.value_or(ctx.settings.midiOut);
  OpenedPort opened = ports.open(name, ctx.clock);
  if (!opened.port) return opened.error;
  // Output asked for only on the command line leaves the Address setting at 0, so the assumed data
  // port is used instead.
  const int dataPort = ctx.settings.dataPort != 0 ? ctx.settings.dataPort : kAssumedDataPort;
  ctx.midi.Attach(std::move(opened.port), dataPort);
  return "";
}

}  // namespace

std::string ConnectMidiOutput(Context& ctx, const std::optional<std::string>& midiOutOption,
                              const MidiPortAccess& ports) {
  std::string problem = Connect(ctx, midiOutOption, ports);
  ctx.foot.SetBase(MidiOutputFootText(ctx.midi));
  return problem;
}

void ConnectMidiOutputAfterFirstFrame(Context& ctx, FirstFrameTerminal& terminal,
                                      const std::optional<std::string>& midiOutOption) {
  const std::string name = midiOutOption.value_or(ctx.settings.midiOut);
  // When output is off, or the name means no port, nothing slow can happen, so the connection is
  // made right away.
  if ((ctx.settings.dataPort == 0 && !midiOutOption) || IsNoPort(name)) {
    ConnectMidiOutput(ctx, midiOutOption);
    return;
  }
  // Output stays detached while the open waits for the first frame, and the foot line says what is
  // pending.
  ctx.midi.Attach(nullptr, 0);
  ctx.foot.SetBase(name.empty() ? "MIDI output: looking for a port..."
                                : "MIDI output: connecting to " + name + "...");
  // The option is captured by copy; the context is used by reference when the frame has been
  // shown.
  terminal.RunAfterNextFrame([&ctx, midiOutOption] {
    const std::string problem = ConnectMidiOutput(ctx, midiOutOption);
    ctx.midi.ResetMidiPort();
    if (!problem.empty()) ShowMessage(ctx, "MIDI", problem);
  });
}

std::string MidiOutputFootText(MidiOut& midi) {
  // The settings file and the command line are where output is turned on.
  if (!midi.Enabled()) {
    return "MIDI output off: turn it on in 5. Configure, or use --midi-out.";
  }
  const std::string text = "MIDI output: " + midi.Port()->Name();
  // An enabled output whose port is not connected keeps its name but is marked as not connected.
  return midi.Connected() ? text : text + ", not connected";
}

int PrintMidiPorts(std::ostream& out, std::ostream& err) {
  const auto lines = ListMidiPorts();
  for (const auto& line : lines) out << line << '\n';
  // An empty list still returns status 0; only the note goes to the error stream.
  if (lines.empty()) err << "No MIDI output ports found.\n";
  // The name to use stays the first word of the line, so that scripts can cut it off.
  for (const auto& line : ListMidiInputs()) out << line << "  (input)\n";
  return 0;
}

}  // namespace pk

/*
 * Runs the receive sub-command. It reads the options and opens the MIDI input, and it opens an
 * output port only when --request names a range. A ReceiveSession collects the dumps into its
 * working copy while either RequestPresets asks for them number by number or ListenForDumps waits
 * for dumps sent from the device. Both loops call the keepGoing closure after each wait: it prints
 * progress, takes pending signals and says stop on an ending signal or a port failure. Afterwards
 * the tally is reported and Finish writes the bank. The last status is 0 only when nothing was
 * refused or missing and the requests ran to the end.
 */
#include <charconv>
#include <ostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/receive_loop.h"
#include "cli/receive_session.h"
#include "midi/input_finder.h"
#include "midi/midi_input.h"
#include "midi/midi_out.h"
#include "midi/port_finder.h"
#include "platform/steady_clock.h"
#include "platform/terminal_session.h"

namespace pk {
namespace {

// Only a whole string of decimal digits gives a value: "12" gives 12, while "", "12x", "-3" or a
// number past int's range give nullopt.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

// The string is split at its first dash: "64-127" gives {64, 127}. "127-64" fails IsPresetRange.
// "5" has no dash, and in "3-4-5" the part "4-5" is no number, so both give nullopt.
std::optional<PresetRange> ParseRange(std::string_view text) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto first = Number(text.substr(0, dash));
  const auto last = Number(text.substr(dash + 1));
  if (!first || !last || !IsPresetRange({*first, *last})) return std::nullopt;
  return PresetRange{*first, *last};
}

// What the options ask for; `usage` tells what was wrong with them.
struct ReceiveOptions {
  std::string output;
  std::optional<PresetRange> range;
  Clock::Duration timeout = kDefaultRequestTimeout;
  // When this is non-empty the other fields are not to be used.
  std::string usage;
};

ReceiveOptions ReadReceiveOptions(const CliArgs& args) {
  ReceiveOptions options;
  // When both -o and --output are given, -o is used.
  const auto output = args.Value("-o") ? args.Value("-o") : args.Value("--output");
  // Positional words are refused: the bank is named only by -o or --output.
  if (!args.positional.empty() || !output || output->empty()) {
    options.usage = "expects -o BANK and no other file";
    return options;
  }
  options.output = *output;
  if (auto request = args.Value("--request")) {
    options.range = ParseRange(*request);
    if (!options.range) {
      options.usage =
          "--request wants FIRST-LAST, preset numbers from 0 to 16383, not '" + *request + "'";
      return options;
    }
  }
  if (auto text = args.Value("--timeout")) {
    const auto ms = Number(*text);
    // Zero is refused as well as a non-number, so each request waits at least 1 ms.
    if (!ms || *ms == 0) {
      options.usage = "--timeout wants milliseconds from 1 up, not '" + *text + "'";
      return options;
    }
    options.timeout = std::chrono::milliseconds(*ms);
  }
  return options;
}

// The output port the requests go through; empty with the reason in `error`.
bool AttachRequestPort(const CliArgs& args, MidiOut& midi, Clock& clock, std::string& error) {
  const std::optional<std::string> outName = OutputPortName(args);
  if (!outName) {
    error =
        "MIDI output is off, so nothing can be requested: give --midi-out NAME, or set Address "
        "and MIDI Out in PKEEPER.CFG";
    return false;
  }
  OpenedPort out = OpenMidiPort(*outName, clock);
  if (!out.port) {
    // A failed open with no error text is the port named 'none'.
    error = out.error.empty() ? "the MIDI port is 'none': nothing can be requested" : out.error;
    return false;
  }
  midi.Attach(std::move(out.port), kAssumedDataPort);
  return true;
}

void ReportTally(const CliIo& io, const ReceiveTally& tally) {
  // Everything goes to the error stream, and empty parts print nothing.
  for (const std::string& refused : tally.refused) io.err << "pkeeper: refused " << refused << "\n";
  if (!tally.missing.empty()) {
    io.err << "pkeeper: no answer for preset(s) " << PresetNumberList(tally.missing) << "\n";
  }
  if (tally.ignored > 0) {
    io.err << "pkeeper: " << tally.ignored << " other message(s) ignored\n";
  }
  if (!tally.workingCopyError.empty()) io.err << "pkeeper: " << tally.workingCopyError << "\n";
}

}  // namespace

CliOutcome RunReceive(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(
      words, {"--midi-in", "--midi-out", "--request", "--timeout", "-o", "--output", "-d", "--dir"},
      {});
  if (args.help) {
    io.out << CommandHelp("receive");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "receive", args.error);
  const ReceiveOptions options = ReadReceiveOptions(args);
  if (!options.usage.empty()) return UsageError(io, "receive", options.usage);
  const std::optional<PresetRange>& range = options.range;

  const std::optional<std::string> inName = InputPortName(args);
  if (!inName) {
    return Failure(io,
                   "no MIDI input port: give --midi-in NAME, or pick MIDI In on the configure "
                   "screen (5. Configure)");
  }
  OpenedInput opened = OpenMidiInput(*inName);
  if (!opened.input) {
    return Failure(io, opened.error +
                           " Give --midi-in NAME, or pick MIDI In on the configure "
                           "screen (5. Configure).");
  }
  SteadyClock clock;
  MidiOut midi(clock);
  std::string portFailure;
  // The callback only stores the message. keepGoing ends the loop on its next call, and the
  // message decides the outcome at the end.
  midi.onFailure = [&](const std::string& message) { portFailure = message; };
  std::string error;
  // Listening alone needs no output port, so one is opened only for requests.
  if (range && !AttachRequestPort(args, midi, clock, error)) return Failure(io, error);

  ReceiveSession session(options.output);
  // The working copy must exist before any dump is taken; an existing one stops the receive here.
  if (!session.Start(error)) return Failure(io, error);

  // Ctrl-C only raises a flag and wakes the wait; the loop ends and the bank is written.
  TerminalSession signals;
  // The progress line is printed only when the accepted count changes, not on every wake of the
  // wait.
  int shown = 0;
  const KeepReceiving keepGoing = [&] {
    const ReceiveTally& tally = session.Tally();
    if (tally.accepted != shown) {
      shown = tally.accepted;
      io.err << "received " << shown << "  " << tally.lastName << "\n" << std::flush;
    }
    // The wait below wakes on every signal; what it was for is taken here.
    signals.DrainWake();
    signals.TakeResize();
    if (signals.TakeStop()) signals.StopProcess(false);
    return TerminalSession::EndingSignal() == 0 && portFailure.empty();
  };
  io.err << "pkeeper: listening on " << opened.input->Name()
         << (range ? "" : "; Ctrl-C ends and writes the bank") << "\n"
         << std::flush;
  // The wait has no step limit: it ends when bytes arrive or when the signal descriptor becomes
  // readable.
  const InputWait wait{kWaitWithoutEnd, signals.WakeFd()};
  bool requestsDone = true;
  if (range) {
    requestsDone = RequestPresets(session, midi, *opened.input, clock, {*range, options.timeout},
                                  wait, keepGoing);
  } else {
    ListenForDumps(session, *opened.input, wait, keepGoing);
  }
  // ListenForDumps takes input once more after keepGoing said stop. This extra call prints the
  // count that last take reached.
  keepGoing();
  midi.Close();

  const ReceiveTally& tally = session.Tally();
  ReportTally(io, tally);
  if (!session.Finish(error)) return Failure(io, error);
  io.err << "pkeeper: " << options.output << ": " << tally.accepted << " dump(s) received\n";
  // The bank is written before this check, so the dumps that arrived are kept even when the port
  // failed.
  if (!portFailure.empty()) return Failure(io, portFailure + "; the requests stopped");
  // Only requests can stop early; listening always ends by a stop.
  const bool stoppedEarly = range && !requestsDone;
  return {session.Whole() && !stoppedEarly ? 0 : 1};
}

}  // namespace pk

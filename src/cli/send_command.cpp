/*
 * Runs the send sub-command and gives other commands their port names. RunSend checks the options
 * and reads the settings of the -d directory. It then reads the bank and takes either the one dump
 * at --position, refused when damaged, or the bank as SortBank orders it, naming the blocks held
 * back. It opens the output port and hands over to SendWithProgress, which sends with the gap,
 * shows progress after each dump, and stops between dumps on an ending signal or a port failure. A
 * send that held back blocks ends as a failure even when every sound dump went out.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "cli/bank_check.h"
#include "cli/bank_send.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/dump_view.h"
#include "cli/json_text.h"
#include "config/settings_reader.h"
#include "midi/bank_sender.h"
#include "midi/midi_out.h"
#include "midi/port_finder.h"
#include "platform/file_system.h"
#include "platform/steady_clock.h"
#include "platform/terminal_session.h"

namespace pk {
namespace {

constexpr int kBarWidth = 30;

// Progress on the error stream: one redrawn line on a terminal, a line per dump elsewhere.
class Progress {
 public:
  // It holds io and the dump list by reference, so both must outlive it.
  Progress(const CliIo& io, const std::vector<std::string_view>& dumps,
           std::chrono::milliseconds gap)
      : io_(io), dumps_(dumps), gap_(gap) {}

  // `sent` counts from 1 up to the total, and dumps_[sent - 1] is the dump just sent.
  void Show(std::size_t sent) {
    const std::size_t total = dumps_.size();
    const DumpView view = ViewDump(dumps_[sent - 1]);
    const std::string what = std::to_string(sent) + "/" + std::to_string(total) + "  " +
                             std::to_string(view.presetNumber) + ". " + Printable(view.name);
    if (!io_.errIsTerminal) {
      io_.err << "sent " << what << "\n";
      return;
    }
    // With 7 dumps and 3 sent, 3 * 30 / 7 gives 12 of the 30 places. The division rounds down, so
    // the bar is full only at the last dump.
    const auto filled = static_cast<int>(sent * kBarWidth / total);
    const int secondsLeft = SendSecondsLeft(total - sent, gap_);
    // "\r" goes back to the line's start, and "\x1b[K" clears whatever a longer previous line
    // left.
    io_.err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
            << std::string(static_cast<std::size_t>(kBarWidth - filled), '-') << "] " << what
            << "  " << secondsLeft << " s left \x1b[K" << std::flush;
    if (sent == total) io_.err << "\n";
  }

  // Ends a redrawn line that stopped short of the end.
  void Break(std::size_t sent) {
    // Show has already ended the line at the last dump, and at 0 nothing was drawn.
    if (io_.errIsTerminal && sent > 0 && sent < dumps_.size()) io_.err << "\n";
  }

 private:
  const CliIo& io_;
  const std::vector<std::string_view>& dumps_;
  std::chrono::milliseconds gap_;
};

Settings SettingsOf(const CliArgs& args) {
  // --dir wins over -d; with neither, "" is passed.
  return ReadSettings(args.Value("--dir").value_or(args.Value("-d").value_or("")), ProgramPath())
      .settings;
}

// A -d directory that cannot be read is named in `problem`, not taken for "output off".
bool SettingsDirectoryReadable(const CliArgs& args, std::string& problem) {
  const std::string directory = args.Value("--dir").value_or(args.Value("-d").value_or(""));
  if (directory.empty()) return true;
  std::error_code ec;
  // The error_code form does not throw; ec tells a failing check from a path that is no directory.
  if (std::filesystem::is_directory(directory, ec)) return true;
  problem = "Cannot read " + directory + ": " +
            (ec ? ec.message() : std::string("it is not a directory"));
  return false;
}

// The port name: the option, else the settings file's port when output is turned on there.
std::optional<std::string> PortName(const CliArgs& args, const Settings& settings) {
  // --midi-out is used even when the settings turn output off.
  if (auto option = args.Value("--midi-out")) return option;
  // A data port of 0 in the settings means output is off.
  if (settings.dataPort == 0) return std::nullopt;
  return settings.midiOut;
}

// The pause after each dump in milliseconds: the option, else the settings file's.
std::optional<int> GapOf(const CliArgs& args, const Settings& settings) {
  const auto option = args.Value("--gap");
  if (!option) return settings.dumpGapMs;
  // At most five digits keeps stoi within int and the gap within 0 to 99999; "", "-1" and "1.5"
  // give nullopt.
  if (option->empty() || option->size() > 5 ||
      option->find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(*option);
}

// The position to send alone, if any. N is a position, not a preset number: --preset is
// the older name of --position. A value that is no position is said in `problem`.
std::optional<int> OnlyPosition(const CliArgs& args, std::string& problem) {
  // --position is looked at first, so when both options are given --preset is not read.
  for (const char* option : {"--position", "--preset"}) {
    const auto position = args.Value(option);
    if (!position) continue;
    const std::optional<int> only = ParsePosition(*position);
    if (!only) {
      problem = std::string(option) + " wants a position from 1 up, not '" + *position + "'";
    }
    // A bad value returns nullopt with `problem` set. The caller must check `problem`, since
    // nullopt also means no option.
    return only;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> OutputPortName(const CliArgs& args) {
  return PortName(args, SettingsOf(args));
}

std::optional<std::string> InputPortName(const CliArgs& args) {
  if (auto option = args.Value("--midi-in")) return option;
  const SettingsReadResult read =
      ReadSettings(args.Value("--dir").value_or(args.Value("-d").value_or("")), ProgramPath());
  // An empty MIDI In in the settings means no input port.
  if (read.settings.midiIn.empty()) return std::nullopt;
  return read.settings.midiIn;
}

CliOutcome RunSend(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args =
      ParseCliArgs(words, {"--position", "--preset", "--gap", "--midi-out", "-d", "--dir"}, {});
  if (args.help) {
    io.out << CommandHelp("send");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "send", args.error);
  if (args.positional.size() != 1) return UsageError(io, "send", "expects one bank file");
  std::string positionProblem;
  const std::optional<int> only = OnlyPosition(args, positionProblem);
  if (!positionProblem.empty()) return UsageError(io, "send", positionProblem);
  std::string settingsProblem;
  if (!SettingsDirectoryReadable(args, settingsProblem)) return Failure(io, settingsProblem);
  const Settings settings = SettingsOf(args);
  const std::optional<int> gap = GapOf(args, settings);
  if (!gap) {
    return UsageError(
        io, "send", "--gap wants milliseconds from 0 to 99999, not '" + *args.Value("--gap") + "'");
  }
  const std::string& path = args.positional[0];
  std::string bank;
  if (!ReadBank(io, path, bank)) return {1};

  std::vector<std::string_view> dumps;
  std::size_t heldBack = 0;
  if (only) {
    const BankReport report = CheckBank(bank);
    // Positions count from 1: --position 3 is report.dumps[2]. A position past the bank's dumps
    // fails the check below.
    const auto index = static_cast<std::size_t>(*only - 1);
    if (index >= report.dumps.size() || !report.dumps[index].readable) {
      return Failure(io, path + ": no whole preset dump at position " + std::to_string(*only));
    }
    // Readable only means the dump is whole; FindDumpFault looks at its content before anything is
    // sent.
    const DumpFault fault = FindDumpFault(report.dumps[index].bytes);
    if (fault != DumpFault::None) {
      return Failure(io, path + ": position " + std::to_string(*only) + " " +
                             std::string(DumpFaultText(fault)) + "; not sent");
    }
    dumps.push_back(report.dumps[index].bytes);
  } else {
    const SortedBank sorted = SortBank(bank);
    // Damaged blocks are named and skipped; the remaining dumps still go.
    for (const HeldBackBlock& block : sorted.heldBack) {
      io.err << "pkeeper: " << Escaped(path) << ": " << HeldBackText(block) << "; not sent\n";
    }
    heldBack = sorted.heldBack.size();
    dumps = sorted.dumps;
    if (dumps.empty()) return Failure(io, path + ": holds no dump to send");
  }

  const std::optional<std::string> portName = PortName(args, settings);
  if (!portName) {
    return Failure(
        io, "MIDI output is off: give --midi-out NAME, or set Address and MIDI Out in PKEEPER.CFG");
  }
  SteadyClock clock;
  OpenedPort opened = OpenMidiPort(*portName, clock);
  if (!opened.port) {
    return Failure(
        io, opened.error.empty() ? "the MIDI port is 'none': nothing can be sent" : opened.error);
  }
  // The name is taken before the port moves into midi.
  const std::string shownPort = opened.port->Name();
  MidiOut midi(clock);
  midi.Attach(std::move(opened.port), kAssumedDataPort);
  CliOutcome outcome = SendWithProgress(midi, clock, dumps, io, Escaped(path) + ": ", shownPort,
                                        std::chrono::milliseconds(*gap));
  // Held-back blocks turn only an otherwise clean send into a failure.
  if (outcome.status == 0 && heldBack > 0) {
    return Failure(io, path + ": " + std::to_string(heldBack) +
                           " damaged block(s) held back, the sound dumps sent");
  }
  return outcome;
}

CliOutcome SendWithProgress(MidiOut& midi, Clock& clock, const std::vector<std::string_view>& dumps,
                            const CliIo& io, const std::string& what, const std::string& portName,
                            std::chrono::milliseconds gap) {
  std::string portFailure;
  midi.onFailure = [&](const std::string& message) { portFailure = message; };
  midi.onRefused = [&](const std::string& message) { portFailure = message; };
  // Any of a failure, a refusal or a lost connection fills portFailure, which is checked after the
  // send.
  midi.onConnectionChange = [&] {
    if (!midi.Connected()) portFailure = "not connected: the receiver has gone";
  };
  // Ctrl-C and the other ending signals only raise a flag; the send looks at it between
  // two dumps, so that no dump is cut off.
  TerminalSession signals;
  Progress progress(io, dumps, gap);
  const BankSendResult result = SendDumps(midi, dumps,
                                          [&](std::size_t sent) {
                                            progress.Show(sent);
                                            // The session only notes Ctrl-Z; the shell's job
                                            // control expects the command to stop.
                                            if (signals.TakeStop()) signals.StopProcess(false);
                                            // Returning false stops the send after the dump just
                                            // sent.
                                            return TerminalSession::EndingSignal() == 0;
                                          },
                                          {&clock, gap});
  progress.Break(result.sent);
  // The last dump has only been handed over: closing waits until it has left.
  midi.Close();

  const std::string count =
      std::to_string(result.sent) + " of " + std::to_string(dumps.size()) + " dump(s) sent";
  // A port failure is reported before an ending signal, and both before a plain stop.
  if (!portFailure.empty()) return Failure(io, portName + ": " + portFailure + "; " + count);
  if (const int sig = TerminalSession::EndingSignal(); sig != 0) {
    io.err << "pkeeper: send stopped: " << count << ", notes turned off\n";
    // The outcome carries the ending signal's number along with status 1.
    return {1, sig};
  }
  if (result.stopped) return Failure(io, portName + ": the send stopped: " + count);
  io.err << "pkeeper: " << what << count << " to " << portName << "\n";
  return {};
}

}  // namespace pk

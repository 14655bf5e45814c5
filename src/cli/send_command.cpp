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
#include "midi/midi_pacer.h"
#include "midi/port_finder.h"
#include "platform/file_system.h"
#include "platform/steady_clock.h"
#include "platform/terminal_session.h"
#include "preset/dump_layout.h"

namespace pk {
namespace {

constexpr int kBarWidth = 30;

// Progress on the error stream: one redrawn line on a terminal, a line per dump elsewhere.
class Progress {
 public:
  Progress(const CliIo& io, const std::vector<std::string_view>& dumps) : io_(io), dumps_(dumps) {}

  void Show(std::size_t sent) {
    const std::size_t total = dumps_.size();
    const DumpView view = ViewDump(dumps_[sent - 1]);
    const std::string what = std::to_string(sent) + "/" + std::to_string(total) + "  " +
                             std::to_string(view.presetNumber) + ". " + Printable(view.name);
    if (!io_.errIsTerminal) {
      io_.err << "sent " << what << "\n";
      return;
    }
    const auto filled = static_cast<int>(sent * kBarWidth / total);
    const int secondsLeft = CableSeconds((total - sent) * kDumpBytes);
    io_.err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
            << std::string(static_cast<std::size_t>(kBarWidth - filled), '-') << "] " << what
            << "  " << secondsLeft << " s left \x1b[K" << std::flush;
    if (sent == total) io_.err << "\n";
  }

  // Ends a redrawn line that stopped short of the end.
  void Break(std::size_t sent) {
    if (io_.errIsTerminal && sent > 0 && sent < dumps_.size()) io_.err << "\n";
  }

 private:
  const CliIo& io_;
  const std::vector<std::string_view>& dumps_;
};

// The port name: the option, else the settings file's port when output is turned on there.
// A -d directory that cannot be read is named in `problem`, not taken for "output off".
std::optional<std::string> PortName(const CliArgs& args, std::string& problem) {
  if (auto option = args.Value("--midi-out")) return option;
  const std::string directory = args.Value("--dir").value_or(args.Value("-d").value_or(""));
  if (!directory.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) {
      problem = "Cannot read " + directory + ": " +
                (ec ? ec.message() : std::string("it is not a directory"));
      return std::nullopt;
    }
  }
  const SettingsReadResult read = ReadSettings(directory, ProgramPath());
  if (read.settings.dataPort == 0) return std::nullopt;
  return read.settings.midiOut;
}

}  // namespace

CliOutcome RunSend(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {"--preset", "--midi-out", "-d", "--dir"}, {});
  if (args.help) {
    io.out << CommandHelp("send");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "send", args.error);
  if (args.positional.size() != 1) return UsageError(io, "send", "expects one bank file");
  std::optional<int> only;
  if (auto preset = args.Value("--preset")) {
    only = ParsePosition(*preset);
    if (!only)
      return UsageError(io, "send", "--preset wants a position from 1 up, not '" + *preset + "'");
  }
  const std::string& path = args.positional[0];
  std::string bank;
  if (!ReadBank(io, path, bank)) return {1};

  std::vector<std::string_view> dumps;
  std::size_t heldBack = 0;
  if (only) {
    const BankReport report = CheckBank(bank);
    const auto index = static_cast<std::size_t>(*only - 1);
    if (index >= report.dumps.size() || !report.dumps[index].readable) {
      return Failure(io, path + ": no whole preset dump at position " + std::to_string(*only));
    }
    const DumpFault fault = FindDumpFault(report.dumps[index].bytes);
    if (fault != DumpFault::None) {
      return Failure(io, path + ": position " + std::to_string(*only) + " " +
                             std::string(DumpFaultText(fault)) + "; not sent");
    }
    dumps.push_back(report.dumps[index].bytes);
  } else {
    const SortedBank sorted = SortBank(bank);
    for (const HeldBackBlock& block : sorted.heldBack) {
      io.err << "pkeeper: " << Escaped(path) << ": " << HeldBackText(block) << "; not sent\n";
    }
    heldBack = sorted.heldBack.size();
    dumps = sorted.dumps;
    if (dumps.empty()) return Failure(io, path + ": holds no dump to send");
  }

  std::string settingsProblem;
  const std::optional<std::string> portName = PortName(args, settingsProblem);
  if (!settingsProblem.empty()) return Failure(io, settingsProblem);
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
  const std::string shownPort = opened.port->Name();
  MidiOut midi(clock);
  midi.Attach(std::move(opened.port), kAssumedDataPort);
  CliOutcome outcome = SendWithProgress(midi, clock, dumps, io, Escaped(path) + ": ", shownPort);
  if (outcome.status == 0 && heldBack > 0) {
    return Failure(io, path + ": " + std::to_string(heldBack) +
                           " damaged block(s) held back, the sound dumps sent");
  }
  return outcome;
}

CliOutcome SendWithProgress(MidiOut& midi, Clock& clock, const std::vector<std::string_view>& dumps,
                            const CliIo& io, const std::string& what, const std::string& portName) {
  std::string portFailure;
  midi.onFailure = [&](const std::string& message) { portFailure = message; };
  midi.onRefused = [&](const std::string& message) { portFailure = message; };
  midi.onConnectionChange = [&] {
    if (!midi.Connected()) portFailure = "not connected: the receiver has gone";
  };
  // Ctrl-C and the other ending signals only raise a flag; the send looks at it between
  // two dumps, so that no dump is cut off.
  TerminalSession signals;
  Progress progress(io, dumps);
  const BankSendResult result = SendDumps(midi, dumps, [&](std::size_t sent) {
    progress.Show(sent);
    // The session only notes Ctrl-Z; the shell's job control expects the command to stop.
    if (signals.TakeStop()) signals.StopProcess(false);
    return TerminalSession::EndingSignal() == 0;
  });
  progress.Break(result.sent);
  // The last dump has only been handed over; give it its cable time before the port goes.
  if (result.sent > 0 && portFailure.empty()) {
    clock.Sleep(
        std::chrono::microseconds(std::int64_t{1'000'000} * static_cast<std::int64_t>(kDumpBytes) /
                                  kMidiCableBytesPerSecond));
  }
  midi.Close();

  const std::string count =
      std::to_string(result.sent) + " of " + std::to_string(dumps.size()) + " dump(s) sent";
  if (!portFailure.empty()) return Failure(io, portName + ": " + portFailure + "; " + count);
  if (const int sig = TerminalSession::EndingSignal(); sig != 0) {
    io.err << "pkeeper: send stopped: " << count << ", notes turned off\n";
    return {1, sig};
  }
  if (result.stopped) return Failure(io, portName + ": the send stopped: " + count);
  io.err << "pkeeper: " << what << count << " to " << portName << "\n";
  return {};
}

}  // namespace pk

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <random>
#include <string>
#include <utility>

#include "app/command_line.h"
#include "app/context.h"
#include "app/first_frame_terminal.h"
#include "app/global_keys.h"
#include "app/midi_setup.h"
#include "app/program.h"
#include "base/random_source.h"
#include "cli/cli.h"
#include "config/settings_reader.h"
#include "platform/curses_terminal.h"
#include "platform/file_system.h"
#include "platform/posix_process_runner.h"
#include "platform/program_ending.h"
#include "platform/terminal_clock.h"
#include "platform/terminal_session.h"
#include "ui/message_window.h"

namespace {

struct Outcome {
  int status = 0;
  int signal = 0;  // the program ends by this signal instead
};

Outcome RunPatchkeeper(int argc, char** argv) {
  pk::CursesTerminal terminal;
  pk::FirstFrameTerminal shown(terminal);
  pk::TerminalClock clock(terminal);
  pk::PosixProcessRunner runner(terminal);
  pk::Context ctx{shown, clock, runner};

  // Command line and settings: read here, before the terminal is taken over, so that
  // help, version and errors print as plain text.
  const pk::CommandLineResult commandLine =
      pk::ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  if (commandLine.exitStatus) {
    std::fputs(commandLine.message.c_str(), *commandLine.exitStatus == 0 ? stdout : stderr);
    return {*commandLine.exitStatus};
  }
  const pk::CommandLineOptions& options = commandLine.options;
  ctx.colourChoice = options.colours;
  ctx.midiInOption = options.midiIn;
  if (options.listMidi) return {pk::PrintMidiPorts(std::cout, std::cerr)};
  // The settings reader never fails: what it could not read is told once the screen is up.
  pk::SettingsReadResult settingsRead = pk::ReadSettings(options.directory, pk::ProgramPath());
  ctx.settings = std::move(settingsRead.settings);
  // Once per run; PK_SEED or the settings file make a run's mutations repeatable.
  ctx.editor.random = pk::RandomSource(
      pk::ChooseSeed(std::getenv("PK_SEED"), ctx.settings.randomSeed,
                     (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()));
  pk::ConnectMidiOutputAfterFirstFrame(ctx, shown, options.midiOut);
  pk::InstallGlobalKeys(ctx);
  // Ctrl-Z leaves no note sounding for the whole suspension either.
  terminal.SetBeforeStop([&ctx] { ctx.midi.AllNotesOff(); });

  // However the program ends (quit, an ending signal, an error, the terminal gone), it
  // ends here: notes off, port closed, then the terminal given back. Crashes restore the
  // terminal on their own.
  Outcome outcome;
  std::string error;
  try {
    terminal.Start(ctx.screen);
    if (!settingsRead.problem.empty()) pk::ShowMessage(ctx, "Settings", settingsRead.problem);
    outcome.status = pk::RunProgram(ctx);
  } catch (const pk::ProgramEnding&) {
    // The signal is taken below.
  } catch (const std::exception& e) {
    outcome.status = 1;
    error = e.what();
  } catch (...) {
    outcome.status = 1;
    error = "unexpected error";
  }
  terminal.BeginClosing();
  ctx.midi.Close();
  terminal.Stop();
  if (!error.empty()) std::fprintf(stderr, "pkeeper: %s\n", error.c_str());
  // Also a signal that came while the program was quitting anyway.
  outcome.signal = terminal.EndingSignal();
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  // A sub-command runs without the screen; the terminal is never touched.
  if (argc > 1 && pk::IsCliCommand(argv[1])) {
    const pk::CliOutcome cli =
        pk::RunCli({argv, argv + argc}, {std::cout, std::cerr, isatty(2) == 1});
    std::cout.flush();
    if (cli.signal != 0) pk::EndBySignal(cli.signal);
    return cli.status;
  }
  const Outcome outcome = RunPatchkeeper(argc, argv);
  if (outcome.signal != 0) pk::EndBySignal(outcome.signal);
  return outcome.status;
}

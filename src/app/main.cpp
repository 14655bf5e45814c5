#include <cstdio>
#include <exception>
#include <iostream>
#include <utility>

#include "app/command_line.h"
#include "app/context.h"
#include "app/global_keys.h"
#include "app/program.h"
#include "config/settings_reader.h"
#include "midi/midi_setup.h"
#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/file_system.h"
#include "platform/posix_process_runner.h"
#include "ui/message_window.h"

int main(int argc, char** argv) {
  pk::SteadyClock clock;
  pk::CursesTerminal terminal;
  pk::PosixProcessRunner runner(terminal);
  pk::Context ctx{terminal, clock, runner};

  // Command line and settings: read here, before the terminal is taken over, so that
  // help, version and errors print as plain text.
  const pk::CommandLineResult commandLine =
      pk::ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  if (commandLine.exitStatus) {
    std::fputs(commandLine.message.c_str(), *commandLine.exitStatus == 0 ? stdout : stderr);
    return *commandLine.exitStatus;
  }
  const pk::CommandLineOptions& options = commandLine.options;
  ctx.commandLine = options.colourOption;
  if (options.listMidi) return pk::PrintMidiPorts(std::cout, std::cerr);
  // The settings reader never fails: what it could not read is told once the screen is up.
  pk::SettingsReadResult settingsRead = pk::ReadSettings(options.directory, pk::ProgramPath());
  ctx.settings = std::move(settingsRead.settings);
  const std::string midiProblem = pk::ConnectMidiOutput(ctx, options.midiOut);
  pk::InstallGlobalKeys(ctx);

  // The terminal object gives the terminal back however this block is left; signals
  // and crashes restore it on their own.
  try {
    terminal.Start(ctx.screen);
    if (!settingsRead.problem.empty()) pk::ShowMessage(ctx, "Settings", settingsRead.problem);
    if (!midiProblem.empty()) pk::ShowMessage(ctx, "MIDI", midiProblem);
    const int status = pk::RunProgram(ctx);
    terminal.Stop();
    return status;
  } catch (const std::exception& error) {
    terminal.Stop();
    std::fprintf(stderr, "pkeeper: %s\n", error.what());
    return 1;
  }
}

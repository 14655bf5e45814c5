#include <cstdio>
#include <exception>
#include <iostream>

#include "app/command_line.h"
#include "app/context.h"
#include "app/global_keys.h"
#include "app/midi_setup.h"
#include "app/program.h"
#include "config/settings_reader.h"
#include "platform/curses_terminal.h"
#include "platform/file_system.h"
#include "platform/posix_process_runner.h"
#include "platform/steady_clock.h"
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
  ctx.settings = pk::ReadSettings(options.directory, pk::ProgramPath());
  const std::string midiProblem = pk::ConnectMidiOutput(ctx, options.midiOut);
  pk::InstallGlobalKeys(ctx);

  // The terminal object gives the terminal back however this block is left; signals
  // and crashes restore it on their own.
  try {
    terminal.Start(ctx.screen);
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

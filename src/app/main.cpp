#include <cstdio>
#include <exception>

#include "app/command_line.h"
#include "app/context.h"
#include "app/program.h"
#include "config/settings_reader.h"
#include "ui/clock.h"
#include "ui/curses_terminal.h"
#include "ui/file_system.h"

namespace {

// Stands in until the real runner exists: nothing is started.
class NoRunner final : public pk::ProcessRunner {
 public:
  Result Run(const std::vector<std::string>&, bool) override {
    return {false, -1, "running other programs is not available"};
  }
};

}  // namespace

int main(int argc, char** argv) {
  pk::SteadyClock clock;
  NoRunner runner;
  pk::CursesTerminal terminal;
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
  ctx.settings = pk::ReadSettings(options.directory, pk::ProgramPath());

  // The terminal object gives the terminal back however this block is left; signals
  // and crashes restore it on their own.
  try {
    terminal.Start(ctx.screen);
    const int status = pk::RunProgram(ctx);
    terminal.Stop();
    return status;
  } catch (const std::exception& error) {
    terminal.Stop();
    std::fprintf(stderr, "pkeeper: %s\n", error.what());
    return 1;
  }
}

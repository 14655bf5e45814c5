#include <cstdio>
#include <exception>

#include "app/context.h"
#include "app/program.h"
#include "ui/clock.h"
#include "ui/curses_terminal.h"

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
  (void)argc;
  (void)argv;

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

#pragma once

#include "base/clock.h"
#include "platform/terminal.h"
#include "ui/foot_line.h"
#include "ui/program_keys.h"
#include "ui/screen.h"

namespace pk {

// What a widget works with: the terminal it reads keys from, the clock it waits by, the
// screen and foot line it draws into, and the program's answer to a program-wide key.
// Passed by reference; each layer above builds its own context on this one.
struct UiContext {
  UiContext(Terminal& terminalIn, Clock& clockIn) : terminal(terminalIn), clock(clockIn) {}

  Terminal& terminal;
  Clock& clock;
  Screen screen;
  FootLine foot{screen};  // after the screen it draws into
  ProgramKeyHook programKeys;
};

}  // namespace pk

#pragma once

#include "base/clock.h"

namespace pk {

class CursesTerminal;

// The program's clock: its delays (MIDI pacing, the notes of a test phrase, pauses) are
// waits on the terminal, so that keys are read as they are typed, a resize is drawn at
// once and an ending signal ends the program, even in the middle of a phrase.
class TerminalClock final : public Clock {
 public:
  explicit TerminalClock(CursesTerminal& terminal) : terminal_(terminal) {}

  Duration Now() const override;
  void Sleep(Duration duration) override;

 private:
  CursesTerminal& terminal_;
};

}  // namespace pk

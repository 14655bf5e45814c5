#pragma once

#include "config/settings.h"
#include "midi/midi_out.h"
#include "midi/midi_status.h"
#include "platform/process_runner.h"
#include "ui/ui_context.h"

namespace pk {

// The widgets' context with what sounds need: the programs it runs, the settings, and the
// MIDI output with the note-on status it plays on.
struct SoundContext : UiContext {
  SoundContext(Terminal& terminalIn, Clock& clockIn, ProcessRunner& runnerIn)
      : UiContext(terminalIn, clockIn), runner(runnerIn), midi(clockIn) {}

  ProcessRunner& runner;
  Settings settings;
  MidiOut midi;
  int noteOnStatus = kNoteOnChannel1;
};

}  // namespace pk

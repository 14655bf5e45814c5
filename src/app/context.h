#pragma once

#include <functional>
#include <string>

#include "base/clock.h"
#include "config/settings.h"
#include "editor/editor_state.h"
#include "midi/midi_out.h"
#include "midi/midi_status.h"
#include "platform/process_runner.h"
#include "platform/terminal.h"
#include "preset/preset_state.h"
#include "ui/colours.h"
#include "ui/foot_line.h"
#include "ui/menu_state.h"
#include "ui/screen.h"

namespace pk {

// Program-wide keys served inside every key wait. The shell fills them in at start, so
// that the menus and editors reach the screens above them without a link-time cycle.
// An empty hook does nothing.
struct GlobalKeyHooks {
  std::function<void()> auditionF1;    // F1: built-in preset and test phrase
  std::function<void()> auditionF2;    // F2: built-in preset and the alternate MIDI file
  std::function<void()> playMidiFile;  // Shift-F2: MIDI file list and player
  std::function<void()> runMixer;      // F8
  std::function<void()> midiOptions;   // F9
};

// Everything the program shares, passed by reference; tests build it with fakes.
struct Context {
  Context(Terminal& terminalIn, Clock& clockIn, ProcessRunner& runnerIn)
      : terminal(terminalIn), clock(clockIn), runner(runnerIn), midi(clockIn) {}

  Terminal& terminal;
  Clock& clock;
  ProcessRunner& runner;

  ColourChoice colourChoice;  // from the command line, for the main menu's colour scheme
  Settings settings;
  Screen screen;
  FootLine foot{screen};  // after the screen it draws into
  MidiOut midi;
  int noteOnStatus = kNoteOnChannel1;
  MenuState menus;
  EditorState editor;
  PresetState presets;
  GlobalKeyHooks hooks;
};

}  // namespace pk

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/menu_state.h"
#include "editor/edit_context.h"
#include "ui/colours.h"

namespace pk {

// What the program-wide keys run. The shell fills them in at start (InstallGlobalKeys),
// so that the menus and editors reach the screens above them without a link-time cycle.
// An empty hook does nothing.
struct GlobalKeyHooks {
  std::function<void()> auditionF1;    // F1: built-in preset and test phrase
  std::function<void()> auditionF2;    // F2: built-in preset and the alternate MIDI file
  std::function<void()> playMidiFile;  // Shift-F2: MIDI file list and player
  std::function<void()> runMixer;      // F8
  std::function<void()> midiOptions;   // F9
};

// Everything the program shares, passed by reference; tests build it with fakes.
struct Context : EditContext {
  using EditContext::EditContext;

  ColourChoice colourChoice;  // from the command line, for the main menu's colour scheme
  // --midi-in: the input port, which wins over the "MIDI In" setting.
  std::optional<std::string> midiInOption;
  MenuState menus;
  GlobalKeyHooks hooks;
};

}  // namespace pk

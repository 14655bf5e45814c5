/*
 * Wires the program-wide function keys and the MIDI callbacks into the shared context.
 * InstallGlobalKeys sets ctx.programKeys to a lookup over kProgramKeys and fills the hooks with
 * lambdas that capture ctx by reference, so ctx must outlive them. A lookup first checks that the
 * key is in the table and served in the current scope, then returns the hook only when it is set
 * and allowed to run. Otherwise the key is marked handled with nothing to run.
 */
#include "app/global_keys.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/context.h"
#include "app/midi_options_menu.h"
#include "app/midi_setup.h"
#include "app/utilities_menu.h"
#include "base/text.h"
#include "sound/audition.h"
#include "sound/external_programs.h"
#include "ui/message_window.h"

namespace pk {
namespace {

// F1 and F2 in the menus audition the built-in preset on this sample.
constexpr int kMenuAuditionSample = 1;

struct ProgramKey {
  Key key;
  std::function<void()> GlobalKeyHooks::*hook;
  bool servedInFields;
};

// Only Shift-F2, F8 and F9 are served in plain fields.
constexpr std::array kProgramKeys = {
    ProgramKey{key::kF1, &GlobalKeyHooks::auditionF1, false},
    ProgramKey{key::kF2, &GlobalKeyHooks::auditionF2, false},
    ProgramKey{key::kShiftF2, &GlobalKeyHooks::playMidiFile, true},
    ProgramKey{key::kF8, &GlobalKeyHooks::runMixer, true},
    ProgramKey{key::kF9, &GlobalKeyHooks::midiOptions, true},
};

// Menus serve every table key and link fields serve none. Menu fields serve only F1 and F2.
bool Serves(ProgramKeyScope scope, const ProgramKey& programKey) {
  switch (scope) {
    case ProgramKeyScope::Menu:
      return true;
    case ProgramKeyScope::Field:
      return programKey.servedInFields;
    case ProgramKeyScope::LinkField:
      return false;
    case ProgramKeyScope::MenuField:
      return programKey.key == key::kF1 || programKey.key == key::kF2;
  }
  return false;
}

ProgramKeyAction ProgramKeyActionOf(Context& ctx, Key pressed, ProgramKeyScope scope) {
  const auto found =
      std::find_if(kProgramKeys.begin(), kProgramKeys.end(),
                   [pressed](const ProgramKey& programKey) { return programKey.key == pressed; });
  // A key outside the table or not served here gives an empty action, so the caller keeps the key.
  if (found == kProgramKeys.end() || !Serves(scope, *found)) return {};
  const std::function<void()>& hook = ctx.hooks.*(found->hook);
  // The key is still claimed, but no function runs. Menu fields skip ProgramKeyRunnable.
  if (!hook || (scope != ProgramKeyScope::MenuField && !ProgramKeyRunnable(ctx, pressed))) {
    return {true, {}};
  }
  return {true, hook};
}

constexpr std::string_view kNoAlternateMidiFile =
    "F2: no alternate MIDI file is set; the configure screen sets one.";

}  // namespace

void InstallGlobalKeys(Context& ctx) {
  ctx.programKeys = [&ctx](Key pressed, ProgramKeyScope scope) {
    return ProgramKeyActionOf(ctx, pressed, scope);
  };
  ctx.hooks.auditionF1 = [&ctx] {
    Audition(ctx, InstrumentWordHex(kMenuAuditionSample), ctx.noteOnStatus, "", "", true);
  };
  ctx.hooks.auditionF2 = [&ctx] {
    // A blank or all-space setting shows a notice instead of starting the audition.
    if (TrimBlanks(ctx.settings.altMidArgument).empty()) {
      ctx.foot.ShowNotice(kNoAlternateMidiFile);
      return;
    }
    Audition(ctx, InstrumentWordHex(kMenuAuditionSample), ctx.noteOnStatus, "",
             ctx.settings.altMidArgument, false);
  };
  ctx.hooks.playMidiFile = [&ctx] { PlayMidiFile(ctx); };
  ctx.hooks.runMixer = [&ctx] { RunMixer(ctx); };
  ctx.hooks.midiOptions = [&ctx] { MidiOptionsMenu(ctx); };
  ctx.midi.onFailure = [&ctx](const std::string& message) {
    // The foot text is updated before the message appears.
    ctx.foot.SetBase(MidiOutputFootText(ctx.midi));
    ShowMessage(ctx, "MIDI", message + " MIDI output is off now.");
  };
  ctx.midi.onRefused = [&ctx](const std::string& message) { ctx.foot.ShowNotice(message); };
  ctx.midi.onConnectionChange = [&ctx] { ctx.foot.SetBase(MidiOutputFootText(ctx.midi)); };
}

}  // namespace pk

#include "app/global_keys.h"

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

constexpr std::string_view kNoAlternateMidiFile =
    "F2: no alternate MIDI file is set; the configure screen sets one.";

}  // namespace

void InstallGlobalKeys(Context& ctx) {
  ctx.hooks.auditionF1 = [&ctx] {
    Audition(ctx, InstrumentWordHex(kMenuAuditionSample), ctx.noteOnStatus, "", "", true);
  };
  ctx.hooks.auditionF2 = [&ctx] {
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
    ctx.foot.SetBase(MidiOutputFootText(ctx.midi));
    ShowMessage(ctx, "MIDI", message + " MIDI output is off now.");
  };
  ctx.midi.onRefused = [&ctx](const std::string& message) { ctx.foot.ShowNotice(message); };
  ctx.midi.onConnectionChange = [&ctx] { ctx.foot.SetBase(MidiOutputFootText(ctx.midi)); };
}

}  // namespace pk

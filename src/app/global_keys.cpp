#include "app/global_keys.h"

#include "app/context.h"
#include "midi/audition.h"
#include "midi/external_programs.h"
#include "midi/midi_setup.h"
#include "ui/message_window.h"

namespace pk {

void InstallGlobalKeys(Context& ctx) {
  // F1 and F2 in the menus audition the built-in preset on sample 1.
  ctx.hooks.auditionF1 = [&ctx] { Audition(ctx, "010A", ctx.noteOnStatus, "", "", true); };
  ctx.hooks.auditionF2 = [&ctx] {
    Audition(ctx, "010A", ctx.noteOnStatus, "", ctx.settings.altMidArgument, false);
  };
  ctx.hooks.runMixer = [&ctx] { RunMixer(ctx); };
  ctx.midi.onFailure = [&ctx](const std::string& message) {
    ctx.foot.SetBase(MidiOutputFootText(ctx.midi));
    ShowMessage(ctx, "MIDI", message + " MIDI output is off now.");
  };
}

}  // namespace pk

#include "channel/channel_keys.h"

#include "channel/channel_help.h"
#include "midi/midi_status.h"
#include "sound/audition.h"
#include "sound/external_programs.h"
#include "sound/sound_context.h"
#include "ui/program_keys.h"
#include "ui/screen_keeper.h"

namespace pk {
namespace {

// The board plays whatever preset each channel has: no preset is sent first.
void AuditionChannel(SoundContext& ctx, Key pressed, int channel) {
  if (!CanAudition(ctx)) return;
  if (pressed == key::kF2 && !ctx.settings.playerCommand.empty()) {
    PlayAltMidi(ctx);
  } else {
    PlayTestPhrase(ctx, ChannelNoteOnStatus(channel), kAuditionVelocity);
  }
}

}  // namespace

int ChannelNoteOnStatus(int channel) {
  return kNoteOnChannel1 - 1 + channel;
}

bool ServeChannelWideKey(SoundContext& ctx, Key pressed, int channel) {
  if (pressed == key::kF1 || pressed == key::kF2) {
    AuditionChannel(ctx, pressed, channel);
    return true;
  }
  if (pressed == key::kF10) {
    // Keeps buffer 1, which the help uses too, for whatever holds it.
    const ScreenKeeper keeper(ctx.screen);
    ChannelHelp(ctx);
    return true;
  }
  return ServeProgramKey(ctx, pressed, ProgramKeyScope::Field);
}

}  // namespace pk

#include "editor/compare_audition.h"

#include "editor/edit_context.h"
#include "preset/preset_record.h"
#include "sound/audition.h"

namespace pk {

void PlayStoredPreset(EditContext& ctx) {
  if (!CanAudition(ctx)) return;
  // A copy goes out, so that the stored record keeps its own preset number.
  PresetState stored = ctx.presets;
  SetFieldText(stored.presetRecords[0], Field::PresetNumber, "0000");
  ctx.midi.SendHexString("C000");
  SendPreset(ctx.midi, stored, 0);
  PlayTestPhrase(ctx, ctx.noteOnStatus, kAuditionVelocity, kPlayingStoredText);
}

}  // namespace pk

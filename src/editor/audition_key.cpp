#include "editor/audition_key.h"

#include <string>
#include <string_view>

#include "editor/compare_audition.h"
#include "editor/edit_context.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "sound/audition.h"
#include "sound/external_programs.h"
#include "ui/program_keys.h"

namespace pk {
namespace {

// Program change to preset 0 on channel 1.
constexpr std::string_view kSelectPresetZero = "C000";

}  // namespace

void AuditionKey(EditContext& ctx, Key& pressed) {
  const bool presetThere =
      HasDumpHeader(HexToBytes(FieldText(ctx.presets.presetRecords[1], Field::Header)));
  if ((pressed == key::kF1 || pressed == key::kF2) && !presetThere) {
    // A field of the menus, with no preset in the editor: audition as the menus do.
    if (ctx.programKeys) {
      if (const ProgramKeyAction action = ctx.programKeys(pressed, ProgramKeyScope::MenuField);
          action.run) {
        action.run();
      }
    }
  } else if ((pressed == key::kF1 || pressed == key::kF2) && CanAudition(ctx)) {
    // The board keeps the sound as its preset 0, whatever preset the record holds.
    std::string& record = ctx.presets.presetRecords[1];
    const std::string kept(FieldText(record, Field::PresetNumber));
    SetFieldText(record, Field::PresetNumber, "0000");
    // F1 plays on channel 1, which must be on that preset to sound the edit.
    if (pressed == key::kF1) ctx.midi.SendHexString(kSelectPresetZero);
    SendPreset(ctx.midi, ctx.presets, 1);
    if (pressed == key::kF1) {
      PlayTestPhrase(ctx, ctx.noteOnStatus, kAuditionVelocity, kPlayingEditText);
    } else if (!ctx.settings.playerCommand.empty()) {
      PlayAltMidi(ctx);
    }
    SetFieldText(record, Field::PresetNumber, kept);
  }
  pressed = key::kNone;
}

}  // namespace pk

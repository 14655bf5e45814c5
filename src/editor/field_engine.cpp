#include "editor/field_engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "editor/compare_audition.h"
#include "editor/edit_context.h"
#include "editor/editor_help.h"
#include "editor/history_keys.h"
#include "editor/sound_design_keys.h"
#include "platform/keys.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "sound/audition.h"
#include "sound/external_programs.h"
#include "ui/number_field.h"
#include "ui/program_keys.h"
#include "ui/screen_keeper.h"

namespace pk {
namespace {

// Keys that leave a field for the section, which hands them to the page loop.
constexpr std::array kOutKeys = {key::kEnter, key::kAltO, key::kEsc,  key::kAltL, key::kAltN,
                                 key::kPgUp,  key::kPgDn, key::kAlt1, key::kAlt2};

// Program change to preset 0 on channel 1.
constexpr std::string_view kSelectPresetZero = "C000";

template <typename Table>
bool Contains(const Table& table, Key pressed) {
  return std::find(table.begin(), table.end(), pressed) != table.end();
}

// The step of "+", "-", Right and Left; none for other keys.
int StepOfKey(Key pressed) {
  if (pressed == key::kPlus) return 1;
  if (pressed == key::kMinus) return -1;
  if (pressed == key::kRight) return 10;
  if (pressed == key::kLeft) return -10;
  return 0;
}

LinkList LinksOf(const EditContext& ctx) {
  return {&ctx.editor.presetList, ctx.editor.presetCount};
}

// The cycle shared by both field kinds: select, read one key, act on it.
FieldExit FieldCycle(EditContext& ctx, FieldKind kind, Key& pressed, std::string& field,
                     int minimum, int maximum, int row, int column) {
  const bool link = kind == FieldKind::Link;
  ShowFieldSelected(ctx, field, row, column, kind, 0, LinksOf(ctx));
  pressed = ReadEditorKey(ctx);
  if (pressed == key::kTab || pressed == key::kDown) {
    ShowFieldNormal(ctx, field, row, column, kind, 0, LinksOf(ctx));
    return FieldExit::Down;
  }
  if (pressed == key::kShiftTab || pressed == key::kUp) {
    ShowFieldNormal(ctx, field, row, column, kind, 0, LinksOf(ctx));
    return FieldExit::Up;
  }
  if (const int step = StepOfKey(pressed); step != 0) {
    StepField(ctx, field, step, minimum, maximum, row, column, kind, 0, LinksOf(ctx));
    return FieldExit::None;
  }
  if (pressed == key::kF1 || pressed == key::kF2) {
    AuditionKey(ctx, pressed);
    return FieldExit::None;
  }
  if (pressed == key::kF10) {
    // An option page keeps the main page in buffer 1, which the help also uses.
    const ScreenKeeper keeper(ctx.screen);
    EditorHelp(ctx);
    return FieldExit::None;
  }
  if (Contains(kOutKeys, pressed) && !(link && pressed == key::kEnter)) {
    ShowFieldNormal(ctx, field, row, column, kind, 0, LinksOf(ctx));
    return pressed == key::kEsc ? FieldExit::Esc : FieldExit::Out;
  }
  const auto scope = link ? ProgramKeyScope::LinkField : ProgramKeyScope::Field;
  // Shift-F2, and F8 once a mixer is set up, are used up here; F9 is handed on.
  if (ServeProgramKey(ctx, pressed, scope) &&
      (pressed == key::kShiftF2 || (pressed == key::kF8 && ProgramKeyRunnable(ctx, pressed)))) {
    pressed = key::kNone;
  }
  return FieldExit::None;
}

}  // namespace

Key ReadEditorKey(EditContext& ctx) {
  // Every change to the edit copy is made between two key waits, whichever screen made it.
  NoteEditCopy(ctx);
  const Key pressed = WaitFieldKey(ctx, kSoundDesignKeys);
  ctx.editor.lastKey = pressed;
  ctx.editor.lastKeyTime = ctx.clock.Now();
  return pressed;
}

FieldExit EditField(EditContext& ctx, FieldKind kind, Key& key, std::string& field, int minimum,
                    int maximum, int row, int column) {
  return FieldCycle(ctx, kind, key, field, minimum, maximum, row, column);
}

FieldExit EditLinkField(EditContext& ctx, Key& key, std::string& field, int minimum, int maximum,
                        int row, int column) {
  if (ParamValue(field) < 0) field = ParamText(kNoLink);
  return FieldCycle(ctx, FieldKind::Link, key, field, minimum, maximum, row, column);
}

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

#include "editor/field_engine.h"

#include <algorithm>
#include <array>

#include "editor/audition_key.h"
#include "editor/edit_context.h"
#include "editor/editor_help.h"
#include "editor/editor_key.h"
#include "platform/keys.h"
#include "preset/preset_codec.h"
#include "sound/external_programs.h"
#include "ui/number_field.h"
#include "ui/program_keys.h"
#include "ui/screen_keeper.h"

namespace pk {
namespace {

// Keys that leave a field for the section, which hands them to the page loop.
constexpr std::array kOutKeys = {key::kEnter, key::kAltO, key::kEsc,  key::kAltL, key::kAltN,
                                 key::kPgUp,  key::kPgDn, key::kAlt1, key::kAlt2};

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

FieldExit EditField(EditContext& ctx, FieldKind kind, Key& key, std::string& field, int minimum,
                    int maximum, int row, int column) {
  return FieldCycle(ctx, kind, key, field, minimum, maximum, row, column);
}

FieldExit EditLinkField(EditContext& ctx, Key& key, std::string& field, int minimum, int maximum,
                        int row, int column) {
  if (ParamValue(field) < 0) field = ParamText(kNoLink);
  return FieldCycle(ctx, FieldKind::Link, key, field, minimum, maximum, row, column);
}

}  // namespace pk

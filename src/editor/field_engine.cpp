#include "editor/field_engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/context.h"
#include "editor/compare_audition.h"
#include "editor/editor_colours.h"
#include "editor/editor_help.h"
#include "editor/history_keys.h"
#include "editor/sound_design_keys.h"
#include "platform/keys.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "sound/audition.h"
#include "sound/external_programs.h"
#include "ui/program_keys.h"
#include "ui/screen_keeper.h"

namespace pk {
namespace {

// The keys the editors act on, with kSoundDesignKeys; ReadEditorKey drops all others.
constexpr std::array kEditorKeys = {
    key::kTab,  key::kEnter,   key::kEsc,     key::kPlus,         key::kMinus, key::kShiftTab,
    key::kUp,   key::kDown,    key::kLeft,    key::kRight,        key::kPgUp,  key::kPgDn,
    key::kHome, key::kEnd,     key::kAltN,    key::kAlt1,         key::kAlt2,  key::kAltL,
    key::kAltO, key::kAltS,    key::kAltE,    key::kF1,           key::kF2,    key::kShiftF2,
    key::kF3,   key::kF4,      key::kShiftF4, key::kF7,           key::kF8,    key::kF9,
    key::kF10,  key::Alt('u'), key::Alt('r'), key::kAltBackspace,
};

// Keys that leave a field for the section, which hands them to the page loop.
constexpr std::array kOutKeys = {key::kEnter, key::kAltO, key::kEsc,  key::kAltL, key::kAltN,
                                 key::kPgUp,  key::kPgDn, key::kAlt1, key::kAlt2};

constexpr int kLinkEntryWidth = 18;
// Program change to preset 0 on channel 1.
constexpr std::string_view kSelectPresetZero = "C000";
constexpr int kNoLink = -1;
// Stored values above this count as negative when stepped; no field holds 257 to 400.
constexpr int kHighestPositiveStepped = 400;

template <typename Table>
bool Contains(const Table& table, Key pressed) {
  return std::find(table.begin(), table.end(), pressed) != table.end();
}

void Colours(Context& ctx, int fg, int bg) {
  ctx.screen.SetColours(fg, bg);
}

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// The preset list entry of a link value, or "" when the value names no preset.
// Short entries are padded so that they cover a longer one shown before.
std::string LinkEntry(const Context& ctx, int value) {
  const auto& list = ctx.editor.presetList;
  if (value < 0 || value > ctx.editor.presetCount - 1) return "";
  const auto index = static_cast<std::size_t>(value) + 1;
  std::string entry = index < list.size() ? list[index] : std::string();
  if (entry.size() < kLinkEntryWidth) entry.resize(kLinkEntryWidth, ' ');
  return entry;
}

std::string SwitchOrNumber(int value, int width) {
  if (width == -1) {
    if (value == 0) return "Off";
    if (value == 1) return " On";
    return "Err";
  }
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, Blanks(width - static_cast<int>(text.size())));
  }
  return text;
}

// The text of a stepped value: at least 3 characters (" 5 ", "-36", " 127").
std::string SteppedNumber(int value) {
  std::string text = (value >= 0 ? " " : "") + std::to_string(value);
  if (text.size() < 3) text.resize(3, ' ');
  return text;
}

// The forms a value is drawn in. The selected and normal forms end in blanks that wipe
// out a longer value shown before; a step writes the value alone.
enum class FieldForm { Selected, Normal, Stepped };

std::string FieldDisplay(const Context& ctx, int value, FieldKind kind, int fxWidth,
                         FieldForm form) {
  const bool normal = form == FieldForm::Normal;
  switch (kind) {
    case FieldKind::Note:
      return " " + NoteName(value) + (normal && value >= -9 && value <= 99 ? "  " : " ");
    case FieldKind::Link: {
      const std::string entry = LinkEntry(ctx, value);
      if (form == FieldForm::Stepped) return value == kNoLink ? Blanks(kLinkEntryWidth) : entry;
      if (entry.empty()) return Blanks(normal ? 20 : kLinkEntryWidth);
      return entry + Blanks(normal ? 3 : 2);
    }
    case FieldKind::Fx:
      return SwitchOrNumber(value, fxWidth);
    case FieldKind::Plain:
    case FieldKind::Other:
      break;
  }
  if (form == FieldForm::Stepped) return SteppedNumber(value);
  if (!normal) return NumberForm(value) + " ";
  int blanks = 1;
  if (kind == FieldKind::Other || (value >= 0 && value <= 9)) {
    blanks = 3;
  } else if ((value >= -9 && value <= -1) || (value >= 10 && value <= 99)) {
    blanks = 2;
  }
  return NumberForm(value) + Blanks(blanks);
}

// Adds step to the field's value within the range and stores it; gives the new value.
int StepStoredValue(std::string& field, int step, int minimum, int maximum) {
  int value = SteppedValue(field);
  if (value + step > maximum) {
    value = maximum;
  } else if (value + step < minimum) {
    value = minimum;
  } else {
    value += step;
  }
  field = ParamText(value);
  return value;
}

void PrintAt(Context& ctx, int row, int column, std::string_view cp437) {
  ctx.screen.MoveCursor(row, column);
  ctx.screen.PrintRaw(cp437);
}

// The step of "+", "-", Right and Left; none for other keys.
int StepOfKey(Key pressed) {
  if (pressed == key::kPlus) return 1;
  if (pressed == key::kMinus) return -1;
  if (pressed == key::kRight) return 10;
  if (pressed == key::kLeft) return -10;
  return 0;
}

// The cycle shared by both field kinds: select, read one key, act on it.
FieldExit FieldCycle(Context& ctx, FieldKind kind, Key& pressed, std::string& field, int minimum,
                     int maximum, int row, int column) {
  const bool link = kind == FieldKind::Link;
  ShowFieldSelected(ctx, field, row, column, kind);
  pressed = ReadEditorKey(ctx);
  if (pressed == key::kTab || pressed == key::kDown) {
    ShowFieldNormal(ctx, field, row, column, kind);
    return FieldExit::Down;
  }
  if (pressed == key::kShiftTab || pressed == key::kUp) {
    ShowFieldNormal(ctx, field, row, column, kind);
    return FieldExit::Up;
  }
  if (const int step = StepOfKey(pressed); step != 0) {
    StepField(ctx, field, step, minimum, maximum, row, column, kind);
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
    if (pressed == key::kEsc) pressed = kFieldEscHandled;
    ShowFieldNormal(ctx, field, row, column, kind);
    return FieldExit::Out;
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

Key ReadEditorKey(Context& ctx) {
  // Every change to the edit copy is made between two key waits, whichever screen made it.
  NoteEditCopy(ctx);
  for (;;) {
    const Key pressed = ctx.terminal.WaitKey();
    ctx.foot.DropNotice();
    if (Contains(kEditorKeys, pressed) || Contains(kSoundDesignKeys, pressed)) {
      ctx.editor.lastKey = pressed;
      ctx.editor.lastKeyTime = ctx.clock.Now();
      return pressed;
    }
  }
}

FieldExit EditField(Context& ctx, FieldKind kind, Key& key, std::string& field, int minimum,
                    int maximum, int row, int column) {
  return FieldCycle(ctx, kind, key, field, minimum, maximum, row, column);
}

FieldExit EditLinkField(Context& ctx, Key& key, std::string& field, int minimum, int maximum,
                        int row, int column) {
  if (ParamValue(field) < 0) field = ParamText(kNoLink);
  return FieldCycle(ctx, FieldKind::Link, key, field, minimum, maximum, row, column);
}

void ShowFieldSelected(Context& ctx, std::string_view field, int row, int column, FieldKind kind,
                       int fxWidth) {
  SetSelectedColours(ctx.screen);
  PrintAt(ctx, row, column,
          FieldDisplay(ctx, ParamValue(field), kind, fxWidth, FieldForm::Selected));
  SetTextColours(ctx.screen);
}

void ShowFieldNormal(Context& ctx, std::string_view field, int row, int column, FieldKind kind,
                     int fxWidth) {
  SetTextColours(ctx.screen);
  if (kind == FieldKind::Other) Colours(ctx, 0, 3);
  PrintAt(ctx, row, column, FieldDisplay(ctx, ParamValue(field), kind, fxWidth, FieldForm::Normal));
  if (kind == FieldKind::Other) SetTextColours(ctx.screen);
}

void StepField(Context& ctx, std::string& field, int step, int minimum, int maximum, int row,
               int column, FieldKind kind, int fxWidth) {
  SetSelectedColours(ctx.screen);
  const int value = StepStoredValue(field, step, minimum, maximum);
  // Left in the selected colours: the next display form sets its own.
  PrintAt(ctx, row, column, FieldDisplay(ctx, value, kind, fxWidth, FieldForm::Stepped));
}

int SteppedValue(std::string_view field) {
  // low + 128 * high without a sign: the codec's reading with its sign taken off again.
  int value = ParamValue(field);
  if (value < 0) value += kParamWordSpan;
  if (value > kHighestPositiveStepped) value -= kParamWordSpan;
  return value;
}

std::string StepValue(std::string& field, int step, int minimum, int maximum) {
  return SteppedNumber(StepStoredValue(field, step, minimum, maximum));
}

std::string NumberForm(int value) {
  return (value >= 0 ? " " : "") + std::to_string(value) + " ";
}

std::string NoteName(int key) {
  if (key == 0) return "Min";
  if (key == 127) return "Max";
  std::string name;
  if (key >= 24 && key <= 127) {
    name = PitchClassName(key % 12) + std::to_string((key - 24) / 12);
  } else if (key < 24) {
    name = (key >= 0 ? " " : "") + std::to_string(key);
  }
  if (name.size() < 3) name.insert(0, 3 - name.size(), ' ');
  return name;
}

std::string PitchClassName(int pitchClass) {
  static constexpr std::array<std::string_view, 12> kNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                              "F#", "G",  "G#", "A",  "A#", "B"};
  if (pitchClass < 0 || pitchClass > 11) return "";
  return std::string(kNames[static_cast<std::size_t>(pitchClass)]);
}

std::string SwitchOrNumberText(std::string_view field, int width) {
  return SwitchOrNumber(ParamValue(field), width);
}

void AuditionKey(Context& ctx, Key& pressed) {
  const bool presetThere =
      HasDumpHeader(HexToBytes(FieldText(ctx.presets.presetRecords[1], Field::Header)));
  if ((pressed == key::kF1 || pressed == key::kF2) && !presetThere) {
    // A field of the menus, with no preset in the editor: audition as the menus do.
    const auto& audition = pressed == key::kF1 ? ctx.hooks.auditionF1 : ctx.hooks.auditionF2;
    if (audition) audition();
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

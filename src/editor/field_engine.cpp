#include "editor/field_engine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "app/context.h"
#include "editor/editor_help.h"
#include "midi/audition.h"
#include "midi/external_programs.h"
#include "platform/keys.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "ui/screen_keeper.h"

namespace pk {
namespace {

namespace ek = editor_key;

// Extended keys that have an editor code; the code is the scan code itself.
constexpr std::array kEditorScanCodes = {
    ek::kShiftTab, ek::kUp,   ek::kDown, ek::kLeft, ek::kRight,   ek::kPgUp, ek::kPgDn,
    ek::kHome,     ek::kEnd,  ek::kAltN, ek::kAlt1, ek::kAlt2,    ek::kAltL, ek::kAltO,
    ek::kAltS,     ek::kAltE, ek::kF1,   ek::kF2,   ek::kShiftF2, ek::kF3,   ek::kF4,
    ek::kShiftF4,  ek::kF7,   ek::kF8,   ek::kF9,   ek::kF10,
};

// Plain keys that have an editor code: their character code.
constexpr std::array kEditorCharacters = {'\t', '\r', '\x1b', '+', '-'};

// Keys that leave a field for the section, which hands them to the page loop.
constexpr std::array kOutKeys = {ek::kEnter, ek::kAltO, ek::kEsc,  ek::kAltL, ek::kAltN,
                                 ek::kPgUp,  ek::kPgDn, ek::kAlt1, ek::kAlt2};

constexpr int kLinkEntryWidth = 18;

template <typename Table>
bool Contains(const Table& table, int value) {
  return std::find(table.begin(), table.end(), value) != table.end();
}

void Colours(Context& ctx, int fg, int bg) {
  ctx.screen.SetColours(fg, bg);
}
void SelectedColours(Context& ctx) {
  Colours(ctx, 0, 7);
}
void NormalColours(Context& ctx) {
  Colours(ctx, ctx.screen.colours.offset + 7, 1);
}

// low + 128 * high, without a sign: the codec's reading with its sign taken off again.
int RawFieldValue(std::string_view field) {
  const int v = ParamValue(field);
  return v < 0 ? v + 16384 : v;
}

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// The width after "FX"; text that is no number counts as 0.
int FxWidth(std::string_view kind) {
  const std::string_view rest = kind.substr(kKindFx.size());
  int width = 0;
  std::from_chars(rest.data(), rest.data() + rest.size(), width);
  return width;
}

bool IsFxKind(std::string_view kind) {
  return kind.starts_with(kKindFx);
}

// The preset list entry of a link value, or "" when the value names no preset.
// Short entries are padded so that they cover a longer one shown before.
std::string LinkEntry(const Context& ctx, int value) {
  const auto& list = ctx.menus.presetList;
  if (value < 0 || value > ctx.menus.presetCount - 1) return "";
  const auto index = static_cast<std::size_t>(value) + 1;
  std::string entry = index < list.size() ? list[index] : std::string();
  if (entry.size() < kLinkEntryWidth) entry.resize(kLinkEntryWidth, ' ');
  return entry;
}

// Field text as drawn in the selected or the normal form.
std::string FieldForm(const Context& ctx, std::string_view field, std::string_view kind,
                      bool normal) {
  const int v = ParamValue(field);
  if (kind == kKindNote) {
    return " " + NoteName(v) + (normal && v >= -9 && v <= 99 ? "  " : " ");
  }
  if (kind == kKindLink) {
    const std::string entry = LinkEntry(ctx, v);
    if (entry.empty()) return Blanks(normal ? 20 : kLinkEntryWidth);
    return entry + Blanks(normal ? 3 : 2);
  }
  if (IsFxKind(kind)) return SwitchOrNumberText(field, FxWidth(kind));
  if (!normal) return NumberForm(v) + " ";
  int blanks = 1;
  if (kind == kKindOther || (v >= 0 && v <= 9)) {
    blanks = 3;
  } else if ((v >= -9 && v <= -1) || (v >= 10 && v <= 99)) {
    blanks = 2;
  }
  return NumberForm(v) + Blanks(blanks);
}

void PrintAt(Context& ctx, int row, int column, std::string_view cp437) {
  ctx.screen.MoveCursor(row, column);
  ctx.screen.PrintRaw(cp437);
}

int StepOfKey(int key) {
  switch (key) {
    case ek::kPlus:
      return 1;
    case ek::kMinus:
      return -1;
    case ek::kRight:
      return 10;
    default:
      return -10;
  }
}

// The cycle shared by both field kinds: select, read one key, act on it.
void FieldCycle(Context& ctx, std::string& exitText, int& key, std::string& field, int minimum,
                int maximum, int row, int column, std::string_view kind) {
  const bool link = kind == kKindLink;
  exitText.clear();
  ShowFieldSelected(ctx, field, row, column, kind);
  key = ReadEditorKey(ctx);
  switch (key) {
    case ek::kTab:
    case ek::kDown:
      ShowFieldNormal(ctx, field, row, column, kind);
      exitText = kExitDown;
      return;
    case ek::kShiftTab:
    case ek::kUp:
      ShowFieldNormal(ctx, field, row, column, kind);
      exitText = kExitUp;
      return;
    case ek::kPlus:
    case ek::kMinus:
    case ek::kRight:
    case ek::kLeft:
      StepField(ctx, field, StepOfKey(key), minimum, maximum, row, column, kind);
      return;
    case ek::kF1:
    case ek::kF2:
      AuditionKey(ctx, key);
      return;
    case ek::kF10: {
      // An option page keeps the main page in buffer 1, which the help also uses.
      const ScreenKeeper keeper(ctx.screen);
      EditorHelp(ctx);
      return;
    }
    default:
      break;
  }
  if (Contains(kOutKeys, key) && !(link && key == ek::kEnter)) {
    if (key == ek::kEsc) key = ek::kEscHandled;
    exitText = kExitOut;
    ShowFieldNormal(ctx, field, row, column, kind);
    return;
  }
  if (link) return;  // the program-wide keys below are not served in a link field
  const ScreenKeeper keeper(ctx.screen);
  if (key == ek::kF9) {
    if (ctx.hooks.midiOptions) ctx.hooks.midiOptions();
  } else if (key == ek::kShiftF2) {
    if (!ctx.settings.playerCommand.empty() && ctx.hooks.playMidiFile) ctx.hooks.playMidiFile();
    key = 0;
  } else if (key == ek::kF8 && !ctx.settings.mixerCommand.empty()) {
    if (ctx.hooks.runMixer) ctx.hooks.runMixer();
    key = 0;
  }
}

}  // namespace

int ReadEditorKey(Context& ctx) {
  for (;;) {
    const std::string code = ctx.terminal.WaitKey();
    ctx.foot.DropNotice();
    if (key::IsExtended(code)) {
      const int scan = key::ScanCode(code);
      if (Contains(kEditorScanCodes, scan)) return scan;
    } else if (code.size() == 1 && Contains(kEditorCharacters, code[0])) {
      return static_cast<unsigned char>(code[0]);
    }
  }
}

void EditField(Context& ctx, std::string& exitText, int& key, std::string& field, int minimum,
               int maximum, int row, int column) {
  std::string_view kind;
  if (exitText == kKindNote) {
    kind = kKindNote;
  } else if (exitText == kKindOther) {
    kind = kKindOther;
  }
  FieldCycle(ctx, exitText, key, field, minimum, maximum, row, column, kind);
}

void EditLinkField(Context& ctx, std::string& exitText, int& key, std::string& field, int minimum,
                   int maximum, int row, int column) {
  if (ParamValue(field) < 0) field = "7F7F";
  FieldCycle(ctx, exitText, key, field, minimum, maximum, row, column, kKindLink);
}

void ShowFieldSelected(Context& ctx, std::string_view field, int row, int column,
                       std::string_view kind) {
  SelectedColours(ctx);
  PrintAt(ctx, row, column, FieldForm(ctx, field, kind, false));
  NormalColours(ctx);
}

void ShowFieldNormal(Context& ctx, std::string_view field, int row, int column,
                     std::string_view kind) {
  NormalColours(ctx);
  if (kind == kKindOther) Colours(ctx, 0, 3);
  PrintAt(ctx, row, column, FieldForm(ctx, field, kind, true));
  if (kind == kKindOther) NormalColours(ctx);
}

void StepField(Context& ctx, std::string& field, int step, int minimum, int maximum, int row,
               int column, std::string_view kind) {
  SelectedColours(ctx);
  const std::string text = StepValue(field, step, minimum, maximum);
  std::string shown;
  if (kind == kKindNote) {
    shown = " " + NoteName(ParamValue(field)) + " ";
  } else if (IsFxKind(kind)) {
    shown = SwitchOrNumberText(field, FxWidth(kind));
  } else if (kind == kKindLink) {
    const int v = ParamValue(field);
    shown = v == -1 ? Blanks(kLinkEntryWidth) : LinkEntry(ctx, v);
  } else {
    shown = text;
  }
  // Left in the selected colours: the next display form sets its own.
  PrintAt(ctx, row, column, shown);
}

std::string StepValue(std::string& field, int step, int minimum, int maximum) {
  int v = RawFieldValue(field);
  // Stored values above 400 are negative ones; no field holds 257 to 400.
  if (v > 400) v -= 16384;
  if (v + step > maximum) {
    v = maximum;
  } else if (v + step < minimum) {
    v = minimum;
  } else {
    v += step;
  }
  std::string text = (v >= 0 ? " " : "") + std::to_string(v);
  if (text.size() < 3) text.resize(3, ' ');
  field = ParamText(v);
  return text;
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
  const int v = ParamValue(field);
  if (width == -1) {
    if (v == 0) return "Off";
    if (v == 1) return " On";
    return "Err";
  }
  std::string text = std::to_string(v);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, Blanks(width - static_cast<int>(text.size())));
  return text;
}

void AuditionKey(Context& ctx, int& key) {
  if ((key == ek::kF1 || key == ek::kF2) && CanAudition(ctx)) {
    // The board keeps the sound as its preset 0, whatever preset the record holds.
    std::string& record = ctx.presets.presetRecords[1];
    const std::string kept(FieldText(record, Field::PresetNumber));
    SetFieldText(record, Field::PresetNumber, "0000");
    SendPreset(ctx.midi, ctx.presets, 1);
    if (key == ek::kF1) {
      PlayTestPhrase(ctx, ctx.noteOnStatus, 64);
    } else if (!ctx.settings.playerCommand.empty()) {
      PlayAltMidi(ctx);
    }
    SetFieldText(record, Field::PresetNumber, kept);
  }
  key = 0;
}

}  // namespace pk

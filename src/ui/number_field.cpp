#include "ui/number_field.h"

#include <algorithm>
#include <array>

#include "platform/keys.h"
#include "preset/preset_codec.h"
#include "ui/field_colours.h"
#include "ui/ui_context.h"

namespace pk {
namespace {

// The keys the editors act on; WaitFieldKey drops all others.
constexpr std::array kFieldKeys = {
    key::kTab,  key::kEnter,   key::kEsc,     key::kPlus,         key::kMinus,    key::kShiftTab,
    key::kUp,   key::kDown,    key::kLeft,    key::kRight,        key::kPgUp,     key::kPgDn,
    key::kHome, key::kEnd,     key::kAltN,    key::kAlt1,         key::kAlt2,     key::kAltL,
    key::kAltO, key::kAltS,    key::kAltE,    key::kF1,           key::kF2,       key::kShiftF2,
    key::kF3,   key::kF4,      key::kShiftF4, key::kF7,           key::kF8,       key::kF9,
    key::kF10,  key::Alt('u'), key::Alt('r'), key::kAltBackspace, key::ShiftF(3),
};

// Stored values above this count as negative when stepped; no field holds 257 to 400.
constexpr int kHighestPositiveStepped = 400;

void Colours(UiContext& ctx, int fg, int bg) {
  ctx.screen.SetColours({fg, bg});
}

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// The preset list entry of a link value, or "" when the value names no preset.
// Short entries are padded so that they cover a longer one shown before.
std::string LinkEntry(LinkList links, int value) {
  if (links.list == nullptr || value < 0 || value > links.count - 1) return "";
  const MenuList& list = *links.list;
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

std::string FieldDisplay(LinkList links, int value, FieldKind kind, int fxWidth, FieldForm form) {
  const bool normal = form == FieldForm::Normal;
  switch (kind) {
    case FieldKind::Note:
      return " " + NoteName(value) + (normal && value >= -9 && value <= 99 ? "  " : " ");
    case FieldKind::Link: {
      const std::string entry = LinkEntry(links, value);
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

void PrintAt(UiContext& ctx, int row, int column, std::string_view cp437) {
  ctx.screen.MoveCursor(row, column);
  ctx.screen.PrintRaw(cp437);
}

}  // namespace

Key WaitFieldKey(UiContext& ctx, std::span<const Key> moreKeys) {
  for (;;) {
    const Key pressed = ctx.terminal.WaitKey();
    ctx.foot.DropNotice();
    if (std::find(kFieldKeys.begin(), kFieldKeys.end(), pressed) != kFieldKeys.end() ||
        std::find(moreKeys.begin(), moreKeys.end(), pressed) != moreKeys.end()) {
      return pressed;
    }
  }
}

int SteppedValue(std::string_view field) {
  // low + 128 * high without a sign: the codec's reading with its sign taken off again.
  int value = ParamValue(field);
  if (value < 0) value += kParamWordSpan;
  if (value > kHighestPositiveStepped) value -= kParamWordSpan;
  return value;
}

void ShowFieldSelected(UiContext& ctx, std::string_view field, int row, int column, FieldKind kind,
                       int fxWidth, LinkList links) {
  SetSelectedColours(ctx.screen);
  PrintAt(ctx, row, column,
          FieldDisplay(links, ParamValue(field), kind, fxWidth, FieldForm::Selected));
  SetTextColours(ctx.screen);
}

void ShowFieldNormal(UiContext& ctx, std::string_view field, int row, int column, FieldKind kind,
                     int fxWidth, LinkList links) {
  SetTextColours(ctx.screen);
  if (kind == FieldKind::Other) Colours(ctx, 0, 3);
  PrintAt(ctx, row, column,
          FieldDisplay(links, ParamValue(field), kind, fxWidth, FieldForm::Normal));
  if (kind == FieldKind::Other) SetTextColours(ctx.screen);
}

void StepField(UiContext& ctx, std::string& field, int step, int minimum, int maximum, int row,
               int column, FieldKind kind, int fxWidth, LinkList links) {
  SetSelectedColours(ctx.screen);
  const int value = StepStoredValue(field, step, minimum, maximum);
  // Left in the selected colours: the next display form sets its own.
  PrintAt(ctx, row, column, FieldDisplay(links, value, kind, fxWidth, FieldForm::Stepped));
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

}  // namespace pk

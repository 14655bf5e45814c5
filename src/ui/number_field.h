#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "ui/menu_control.h"

namespace pk {

struct UiContext;

// Where the section goes after one cycle on a field: None keeps the field (selected again
// on the next call), Down and Up move through the ring, Out leaves the section with the key.
// Esc leaves the section too, but the Esc is used up: whoever runs the section stays put.
enum class FieldExit { None, Down, Up, Out, Esc };

// Out and Esc end a section's ring.
constexpr bool LeavesSection(FieldExit exit) {
  return exit == FieldExit::Out || exit == FieldExit::Esc;
}

// How a field shows its value: Plain a signed number, Note a note name, Other a plain
// number on the option pages' cyan when not selected, Link its preset list entry (-1: no
// link), Fx a number right-aligned in the width given with it (-1: "Off", " On" or "Err").
enum class FieldKind { Plain, Note, Other, Link, Fx };

// A Link field's value when it names no preset.
inline constexpr int kNoLink = -1;
// The width a Link field shows its entry in.
inline constexpr int kLinkEntryWidth = 18;

// What a Link field names: entry value + 1 of the list, for values 0 to count - 1.
struct LinkList {
  const MenuList* list = nullptr;
  int count = 0;
};

// Waits (through the terminal) until a key the editors act on, or one of moreKeys,
// arrives; every other key is dropped and the wait goes on.
Key WaitFieldKey(UiContext& ctx, std::span<const Key> moreKeys = {});

// fxWidth counts for kind Fx only, links for kind Link only.
void ShowFieldSelected(UiContext& ctx, std::string_view field, int row, int column, FieldKind kind,
                       int fxWidth = 0, LinkList links = {});
void ShowFieldNormal(UiContext& ctx, std::string_view field, int row, int column, FieldKind kind,
                     int fxWidth = 0, LinkList links = {});

// Steps the field and writes its new value at (row, column) in the selected colours.
void StepField(UiContext& ctx, std::string& field, int step, int minimum, int maximum, int row,
               int column, FieldKind kind, int fxWidth = 0, LinkList links = {});
// The value a step starts from: low + 128 * high, stored values above 400 counting as
// negative.
int SteppedValue(std::string_view field);
// Adds step to the field's value, clamping the sum to the range, stores it back and
// returns the value as text of at least 3 characters (" 5 ", "-36", " 127").
// Stored values above 400 count as negative here.
std::string StepValue(std::string& field, int step, int minimum, int maximum);

// The decimal value with a blank (or "-") before it and one blank after: " 5 ", "-36 ".
std::string NumberForm(int value);
// 3 characters: "Min", "Max", note names from key 24 (" C0"), numbers below, blanks
// above 127.
std::string NoteName(int key);
// "C" .. "B" for 0-11, "" otherwise.
std::string PitchClassName(int pitchClass);
// Width -1: "Off", " On", "Err"; otherwise the number right-aligned in width columns.
std::string SwitchOrNumberText(std::string_view field, int width);

}  // namespace pk

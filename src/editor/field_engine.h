#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"

namespace pk {

struct Context;

// An Esc that a field has already acted on; the page loop ignores it. No key sends this
// code.
inline constexpr Key kFieldEscHandled = key::Extended(1000);

// Where the section goes after one cycle on a field: None keeps the field (selected again
// on the next call), Down and Up move through the ring, Out leaves the section with the key.
enum class FieldExit { None, Down, Up, Out };

// How a field shows its value: Plain a signed number, Note a note name, Other a plain
// number on the option pages' cyan when not selected, Link its preset list entry (-1: no
// link), Fx a number right-aligned in the width given with it (-1: "Off", " On" or "Err").
enum class FieldKind { Plain, Note, Other, Link, Fx };

// Waits (through the terminal) until a key the editors act on arrives; every other key
// is dropped and the wait goes on.
Key ReadEditorKey(Context& ctx);

// One select-and-key cycle on a 4-character parameter field at (row, column) of kind
// Plain, Note or Other. key holds the key acted on (kFieldEscHandled for an Esc; no key
// after an audition, after Shift-F2, and after F8 with a mixer set up); a step changes field in
// place and leaves it selected.
FieldExit EditField(Context& ctx, FieldKind kind, Key& key, std::string& field, int minimum,
                    int maximum, int row, int column);
// The same for a linked-preset field: a negative link becomes "7F7F", and Enter, F8, F9
// and Shift-F2 are ignored.
FieldExit EditLinkField(Context& ctx, Key& key, std::string& field, int minimum, int maximum,
                        int row, int column);

// fxWidth counts for kind Fx only.
void ShowFieldSelected(Context& ctx, std::string_view field, int row, int column, FieldKind kind,
                       int fxWidth = 0);
void ShowFieldNormal(Context& ctx, std::string_view field, int row, int column, FieldKind kind,
                     int fxWidth = 0);

// Steps the field and writes its new value at (row, column) in the selected colours.
void StepField(Context& ctx, std::string& field, int step, int minimum, int maximum, int row,
               int column, FieldKind kind, int fxWidth = 0);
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

// F1 or F2: sends the edit copy as preset 0 and plays the test phrase (F1, which first
// selects preset 0 on channel 1) or the alternate MIDI file (F2); with output off the foot
// line says so and nothing is sent.
// The record keeps its own preset number. key becomes no key.
void AuditionKey(Context& ctx, Key& key);

}  // namespace pk

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "preset/preset_record.h"

namespace pk {

// What a sound parameter's value stands for: an amount that blends (Number), one of a
// set of switches, modes, shapes, sources or destinations (Choice), or a sample of the
// board (Instrument).
enum class ParameterKind { Number, Choice, Instrument };

// One sound parameter of a preset: item `item` (from 1) of a record field, the values its
// field on the page allows, and its kind.
struct SoundParameter {
  Field field;
  int item;
  int minimum;
  int maximum;
  ParameterKind kind;
};

// The kind of the parameters of a record field.
ParameterKind KindOf(Field field);

// Every parameter that shapes the sound, as the preset page and its option pages edit
// them: both instruments and their layers, then the option pages' fields. Not the name,
// the links or their key ranges.
std::vector<SoundParameter> SoundParameters();

// Whether the record's parameter holds a value its field allows: a number or choice in
// its range, in the form the editor writes it; an instrument word of two 7-bit bytes.
bool HoldsAllowedValue(std::string_view record, const SoundParameter& parameter);

// Gentle: a parameter moves by up to a tenth of its range. Wild: it may take any value of
// its range.
enum class MutateStrength { Gentle, Wild };
inline constexpr int kMutateOdds = 5;  // a parameter changes with a chance of one in this

// Changes each parameter with a chance of one in kMutateOdds, to another value within its
// range (an instrument to another sample of the board); returns how many changed. Fields
// outside `parameters` stay as they are.
int Mutate(std::string& record, std::span<const SoundParameter> parameters, RandomSource& random,
           MutateStrength strength);

// A's record with its parameters blended `percent` (0-100) of the way to B's: a Number
// becomes A + percent / 100 * (B - A) rounded to the nearest whole value (halves away from
// zero), any other kind is A's below 50 % and B's from 50 % on. Fields outside
// `parameters` stay A's.
std::string Morph(std::string_view a, std::string_view b, int percent,
                  std::span<const SoundParameter> parameters);

}  // namespace pk

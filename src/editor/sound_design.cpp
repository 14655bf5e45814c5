#include "editor/sound_design.h"

#include <algorithm>
#include <array>

#include "editor/option_pages.h"
#include "editor/preset_page_layout.h"
#include "preset/preset_codec.h"
#include "preset/sample_names.h"
#include "sound/audition.h"
#include "ui/number_field.h"

namespace pk {
namespace {

constexpr int kFirstSample = 1;  // sample 0 is no sound: not one a mutation picks
constexpr int kWholePercent = 100;
constexpr int kChoiceSwitchPercent = 50;

// Fields whose values name one of a set rather than an amount: blending two of them
// would give a third that neither preset had.
constexpr std::array kChoiceFields = {
    Field::AltEnvOn1,       Field::Solo1,          Field::Reverse1,        Field::AltEnvOn2,
    Field::Solo2,           Field::Reverse2,       Field::XfMode,          Field::XfDirection,
    Field::Lfo1Shape,       Field::Lfo2Shape,      Field::KeyVelSources,   Field::KeyVelDests,
    Field::RealtimeSources, Field::RealtimeDests,  Field::FootswitchDests, Field::VelocityCurve,
    Field::EffectRouting,   Field::KeyboardTuning,
};

// A value of the range other than `current`; any value of it when current lies outside.
int OtherValue(RandomSource& random, int minimum, int maximum, int current) {
  if (current < minimum || current > maximum || maximum == minimum) {
    return random.Between(minimum, maximum);
  }
  const int value = random.Between(minimum, maximum - 1);
  return value >= current ? value + 1 : value;
}

// Up to a tenth of the range away (at least one step), the other way when the range
// ends first.
int NudgedValue(RandomSource& random, int minimum, int maximum, int current) {
  const int reach = std::max(1, (maximum - minimum) / 10);
  int step = random.Between(1, reach);
  if (random.OneIn(2)) step = -step;
  const int value = std::clamp(current + step, minimum, maximum);
  return value != current ? value : std::clamp(current - step, minimum, maximum);
}

std::string MutatedItem(std::string_view item, const SoundParameter& parameter,
                        RandomSource& random, MutateStrength strength) {
  if (parameter.kind == ParameterKind::Instrument) {
    return InstrumentWordHex(OtherValue(random, std::max(parameter.minimum, kFirstSample),
                                        parameter.maximum, SampleNumber(item)));
  }
  const int current = SteppedValue(item);
  const int value = strength == MutateStrength::Wild
                        ? OtherValue(random, parameter.minimum, parameter.maximum, current)
                        : NudgedValue(random, parameter.minimum, parameter.maximum, current);
  return ParamText(value);
}

// a + percent / 100 * (b - a) to the nearest whole number, halves away from zero.
int Blend(int a, int b, int percent) {
  const int hundredths = a * kWholePercent + percent * (b - a);
  const int half = kWholePercent / 2;
  return hundredths >= 0 ? (hundredths + half) / kWholePercent
                         : -((-hundredths + half) / kWholePercent);
}

std::string BlendedItem(std::string_view a, std::string_view b, int percent,
                        const SoundParameter& parameter) {
  if (parameter.kind != ParameterKind::Number) {
    return std::string(percent < kChoiceSwitchPercent ? a : b);
  }
  const int valueA = SteppedValue(a), valueB = SteppedValue(b);
  const int value = Blend(valueA, valueB, percent);
  // The ends are the presets' own items, whatever form they were stored in.
  if (value == valueA) return std::string(a);
  if (value == valueB) return std::string(b);
  return ParamText(std::clamp(value, parameter.minimum, parameter.maximum));
}

}  // namespace

ParameterKind KindOf(Field field) {
  if (field == Field::Inst1 || field == Field::Inst2) return ParameterKind::Instrument;
  return std::find(kChoiceFields.begin(), kChoiceFields.end(), field) != kChoiceFields.end()
             ? ParameterKind::Choice
             : ParameterKind::Number;
}

std::vector<SoundParameter> SoundParameters() {
  std::vector<SoundParameter> parameters;
  for (int layer = 1; layer <= kLayerCount; ++layer) {
    const Field instrument = LayerOf(layer).instrument;
    parameters.push_back({instrument, 1, 0, kLastSample, KindOf(instrument)});
    for (const LayerRow& row : kLayerRows) {
      const Field field = row.field[static_cast<std::size_t>(layer - 1)];
      parameters.push_back({field, 1, row.minimum, row.maximum, KindOf(field)});
    }
  }
  const std::vector<SoundParameter> options = OptionPageParameters();
  parameters.insert(parameters.end(), options.begin(), options.end());
  return parameters;
}

bool HoldsAllowedValue(std::string_view record, const SoundParameter& parameter) {
  const std::string_view item = FieldItem(record, parameter.field, parameter.item);
  // Every instrument word the dump can hold names a sample of the table; banks store them
  // in more than one form (the board's own ends in 00, the editor's in 0A or 0B).
  if (parameter.kind == ParameterKind::Instrument) return item == ParamText(ParamValue(item));
  const int value = SteppedValue(item);
  return value >= parameter.minimum && value <= parameter.maximum && item == ParamText(value);
}

int Mutate(std::string& record, std::span<const SoundParameter> parameters, RandomSource& random,
           MutateStrength strength) {
  int changed = 0;
  for (const SoundParameter& parameter : parameters) {
    if (!random.OneIn(kMutateOdds)) continue;
    const std::string before(FieldItem(record, parameter.field, parameter.item));
    const std::string after = MutatedItem(before, parameter, random, strength);
    if (after != before && SetFieldItem(record, parameter.field, parameter.item, after)) {
      ++changed;
    }
  }
  return changed;
}

std::string Morph(std::string_view a, std::string_view b, int percent,
                  std::span<const SoundParameter> parameters) {
  percent = std::clamp(percent, 0, kWholePercent);
  std::string result(a);
  for (const SoundParameter& parameter : parameters) {
    SetFieldItem(result, parameter.field, parameter.item,
                 BlendedItem(FieldItem(a, parameter.field, parameter.item),
                             FieldItem(b, parameter.field, parameter.item), percent, parameter));
  }
  return result;
}

}  // namespace pk

/*
 * Tests the sound design functions directly on records decoded from real bank fixtures.
 * SoundParameters lists the record items that shape a sound. Mutate randomly alters some of them
 * with a RandomSource at a given strength. Morph blends the items of two records by a percentage.
 * The checks cover the list's coverage and kinds, the validity and count of mutations, undo
 * through EditHistory, the statistics of changes, repeatability per seed, and the rounding of
 * blends.
 */
#include "editor/sound_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "platform/keys.h"
#include "preset/bank_fixture.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "sound/audition.h"
#include "ui/number_field.h"

namespace pk {
namespace {

// Record of dump `number` (from 1) of a real bank.
std::string RealRecord(int number, const std::string& bank = "Proteus1Presets.syx") {
  // The copy loop stops at the file's end, so a short file gives a zero-padded dump after the
  // EXPECT has recorded the failure.
  const auto bytes = test::ReadBytes(test::ProteusFixture(bank));
  const auto from = static_cast<std::size_t>((number - 1) * kDumpSize);
  EXPECT_GE(bytes.size(), from + kDumpSize) << bank << " dump " << number;
  DumpBytes dump{};
  for (std::size_t i = 0; i < dump.size() && from + i < bytes.size(); ++i)
    dump[i] = bytes[from + i];
  return RecordFromDump(dump);
}

// The item's character offset in the record: the field's offset plus kItemWidth for each earlier
// item, so item 3 lies 2 * kItemWidth past the field's start.
int RecordOffset(const SoundParameter& p) {
  return LayoutOf(p.field).offset + (p.item - 1) * kItemWidth;
}

// The record with every sound parameter blanked: what mutate and morph must leave alone.
std::string OutsideSound(std::string record) {
  // Two records blanked this way compare equal only if they differ nowhere outside the sound
  // parameters.
  for (const SoundParameter& p : SoundParameters()) {
    record.replace(static_cast<std::size_t>(RecordOffset(p)), kItemWidth, "....");
  }
  return record;
}

int Value(std::string_view record, Field field, int item = 1) {
  return SteppedValue(FieldItem(record, field, item));
}

// Every parameter word of the dump that shapes the sound, once: all but the 12 name words,
// the 3 links and the 8 words of their key ranges.
TEST(SoundParameters, CoverEverySoundWordOnce) {
  // Set insertion fails on a repeated offset, so each item is listed once. The count must be
  // kParameterCount less 23 (12 + 3 + 8), and every offset lies between Inst1 and KeyboardTuning.
  const std::vector<SoundParameter> parameters = SoundParameters();
  std::set<int> offsets;
  for (const SoundParameter& p : parameters) {
    EXPECT_GE(p.item, 1) << LayoutOf(p.field).name;
    EXPECT_LE(p.item, ItemCount(p.field)) << LayoutOf(p.field).name;
    EXPECT_LT(p.minimum, p.maximum) << LayoutOf(p.field).name;
    EXPECT_TRUE(offsets.insert(RecordOffset(p)).second) << LayoutOf(p.field).name << p.item;
  }
  EXPECT_EQ(parameters.size(), static_cast<std::size_t>(kParameterCount - 12 - 3 - 8));
  EXPECT_GE(*offsets.begin(), LayoutOf(Field::Inst1).offset);
  EXPECT_LE(*offsets.rbegin(), LayoutOf(Field::KeyboardTuning).offset);
}

TEST(SoundParameters, KindsOfSomeFields) {
  const struct {
    Field field;
    ParameterKind kind;
  } cases[] = {
      {Field::Inst2, ParameterKind::Instrument},   {Field::Volume1, ParameterKind::Number},
      {Field::Solo2, ParameterKind::Choice},       {Field::Lfo1Shape, ParameterKind::Choice},
      {Field::KeyVelDests, ParameterKind::Choice}, {Field::KeyVelAmounts, ParameterKind::Number},
      {Field::Chorus1, ParameterKind::Number},     {Field::PitchBendRange, ParameterKind::Number},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOf(c.field), c.kind) << LayoutOf(c.field).name;
}

// Over many seeds and real presets, a run of mutations of both strengths: each leaves every
// parameter allowed and everything else as read, counts what it changed, and is one step
// of the history, so that undoing them all gives the record back exactly.
TEST(Mutate, KeepsFieldsValidCountsChangesAndUndoesExactly) {
  const std::vector<SoundParameter> parameters = SoundParameters();
  const std::vector<std::string> presets = {RealRecord(1), RealRecord(2), RealRecord(3),
                                            RealRecord(5, "Proteus2Presets.syx")};
  for (const std::string& preset : presets) {
    for (const SoundParameter& p : parameters) {
      // The fixtures must already hold allowed values, or a failure below would wrongly blame
      // Mutate.
      ASSERT_TRUE(HoldsAllowedValue(preset, p)) << "fixture: " << LayoutOf(p.field).name;
    }
  }
  // The preset is chosen by seed % 4, so each of the four presets gets exactly 75 of the 300
  // seeds.
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    RandomSource random(seed);
    const std::string& asRead = presets[seed % presets.size()];
    std::string record = asRead;
    EditHistory history;
    history.Start(record);
    // Press count and strength come from the same source as Mutate, so every run is repeatable
    // from its seed.
    const int presses = random.Between(1, 12);
    int steps = 0;
    for (int press = 0; press < presses; ++press) {
      const std::string before = record;
      const auto strength = random.OneIn(2) ? MutateStrength::Wild : MutateStrength::Gentle;
      const int changed = Mutate(record, parameters, random, strength);
      int differing = 0;
      for (const SoundParameter& p : parameters) {
        ASSERT_TRUE(HoldsAllowedValue(record, p))
            << "seed " << seed << ": " << LayoutOf(p.field).name << " " << p.item;
        const std::string_view now = FieldItem(record, p.field, p.item);
        if (now == FieldItem(before, p.field, p.item)) continue;
        ++differing;
        // An instrument must name a real sample and be written exactly as InstrumentWordHex writes
        // that sample.
        if (p.kind == ParameterKind::Instrument) {
          // A sample of the board, in the form the sample browser stores.
          ASSERT_GE(SampleNumber(now), 1) << "seed " << seed;
          ASSERT_EQ(now, InstrumentWordHex(SampleNumber(now))) << "seed " << seed;
        }
      }
      ASSERT_EQ(changed, differing) << "seed " << seed;
      ASSERT_EQ(OutsideSound(record), OutsideSound(asRead)) << "seed " << seed;
      // A press that changed nothing must add no step, which is why steps counts only presses with
      // changed > 0.
      history.Observe(record, key::Alt('m'));
      if (changed > 0) ++steps;
    }
    ASSERT_EQ(history.UndoCount(), static_cast<std::size_t>(steps)) << "seed " << seed;
    // Undo returns false once the history is empty; by then the record must be the preset as read.
    while (history.Undo(record)) {
    }
    ASSERT_EQ(record, asRead) << "seed " << seed;
  }
}

// About one parameter in five changes; a gentle change stays within a tenth of the range
// (one step at least), a wild one goes further now and then; an instrument takes another
// sample of the board.
TEST(Mutate, ChangesOneInFiveByTheAmountOfItsStrength) {
  const std::vector<SoundParameter> parameters = SoundParameters();
  const std::string asRead = RealRecord(2);
  for (const auto strength : {MutateStrength::Gentle, MutateStrength::Wild}) {
    int changed = 0, far = 0, instruments = 0;
    constexpr int kRuns = 400;
    for (std::uint64_t seed = 1; seed <= kRuns; ++seed) {
      RandomSource random(seed);
      std::string record = asRead;
      changed += Mutate(record, parameters, random, strength);
      for (const SoundParameter& p : parameters) {
        const std::string_view was = FieldItem(asRead, p.field, p.item);
        const std::string_view now = FieldItem(record, p.field, p.item);
        if (was == now) continue;
        if (p.kind == ParameterKind::Instrument) {
          ++instruments;
          continue;
        }
        const int moved = std::abs(SteppedValue(now) - SteppedValue(was));
        // A tenth of the range, at least 1: a 0-127 range gives 12, a 0-7 range gives 1.
        const int reach = std::max(1, (p.maximum - p.minimum) / 10);
        if (moved > reach) ++far;
      }
    }
    const double share =
        static_cast<double>(changed) / (kRuns * static_cast<double>(parameters.size()));
    // Around one in five of all parameter items over 400 runs must have changed.
    EXPECT_GT(share, 0.17);
    EXPECT_LT(share, 0.23);
    // More than 80 instrument changes over the 400 runs.
    EXPECT_GT(instruments, kRuns * 2 / 10);
    if (strength == MutateStrength::Gentle) {
      EXPECT_EQ(far, 0);
    } else {
      // Wild changes must go beyond a gentle reach for more than a quarter of everything changed.
      EXPECT_GT(far, changed / 4);
    }
  }
}

TEST(Mutate, TheSameSeedGivesTheSameSound) {
  const std::vector<SoundParameter> parameters = SoundParameters();
  const std::string asRead = RealRecord(1);
  std::string first = asRead, again = asRead, other = asRead;
  // a and b share seed 42 and must give equal records after three mutations; c, with seed 43, must
  // not.
  RandomSource a(42), b(42), c(43);
  for (int i = 0; i < 3; ++i) {
    Mutate(first, parameters, a, MutateStrength::Gentle);
    Mutate(again, parameters, b, MutateStrength::Gentle);
    Mutate(other, parameters, c, MutateStrength::Gentle);
  }
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

// A at 0 %, B's sound at 100 % (A keeps its name, links and number), and between them
// the hand-worked blends of presets 64 and 65 of the bank.
TEST(Morph, EndsAreThePresetsAndBetweenIsTheRoundedBlend) {
  const std::vector<SoundParameter> parameters = SoundParameters();
  const std::string a = RealRecord(1), b = RealRecord(2);
  EXPECT_EQ(Morph(a, b, 0, parameters), a);
  const std::string full = Morph(a, b, 100, parameters);
  for (const SoundParameter& p : parameters) {
    EXPECT_EQ(FieldItem(full, p.field, p.item), FieldItem(b, p.field, p.item))
        << LayoutOf(p.field).name << " " << p.item;
  }
  // At 100 % only the sound items come from B; everything outside them is still A's.
  EXPECT_EQ(OutsideSound(full), OutsideSound(a));

  // Numbers blend as A + (B - A) * percent / 100, rounded half away from zero: Volume1 at 50 % is
  // 103 - 16.5 = 86.5, giving 87, and at 30 % it is 103 - 9.9 = 93.1, giving 93. Switches and
  // choices are not averaged: they keep A's value below 50 % and take B's from 50 %.
  const struct {
    const char* what;
    int percent;
    Field field;
    int item;
    int value;
  } cases[] = {
      {"Volume1 103 -> 70: 86.5 rounds up", 50, Field::Volume1, 1, 87},
      {"TuneFine1 -3 -> 0: -1.5 rounds away from zero", 50, Field::TuneFine1, 1, -2},
      {"Pan1 -7 -> 0", 50, Field::Pan1, 1, -4},
      {"SoundStart1 0 -> 30", 50, Field::SoundStart1, 1, 15},
      {"TuneCoarse2 0 -> -12", 50, Field::TuneCoarse2, 1, -6},
      {"KeyVelAmount 1: 64 -> -22", 50, Field::KeyVelAmounts, 1, 21},
      {"Chorus1 is an amount: 0 -> 1", 50, Field::Chorus1, 1, 1},
      {"Volume1 at 30 %: 93.1", 30, Field::Volume1, 1, 93},
      {"Volume1 at 90 %: 73.3", 90, Field::Volume1, 1, 73},
      {"AltEnvOn2 1 -> 0, a switch: B's from 50 %", 50, Field::AltEnvOn2, 1, 0},
      {"and A's below", 40, Field::AltEnvOn2, 1, 1},
      {"Lfo1Shape 1 -> 2, a shape", 50, Field::Lfo1Shape, 1, 2},
      {"KeyVelDest 1: 0 -> 6, a destination, not 3", 50, Field::KeyVelDests, 1, 6},
      {"and A's below", 40, Field::KeyVelDests, 1, 0},
  };
  for (const auto& c : cases) {
    const std::string blend = Morph(a, b, c.percent, parameters);
    EXPECT_EQ(Value(blend, c.field, c.item), c.value) << c.what;
    // The item's text must also be exactly the text ParamText gives for the value.
    EXPECT_EQ(FieldItem(blend, c.field, c.item), ParamText(c.value)) << c.what;
  }
}

TEST(Morph, InstrumentsSwitchAtHalfWay) {
  const std::vector<SoundParameter> parameters = SoundParameters();
  std::string a = RealRecord(1), b = RealRecord(2);
  SetFieldText(a, Field::Inst1, InstrumentWordHex(3));
  SetFieldText(b, Field::Inst1, InstrumentWordHex(200));
  // At 40 % the instrument is still A's sample 3; at 50 % it becomes B's sample 200.
  EXPECT_EQ(FieldText(Morph(a, b, 40, parameters), Field::Inst1), InstrumentWordHex(3));
  EXPECT_EQ(FieldText(Morph(a, b, 50, parameters), Field::Inst1), InstrumentWordHex(200));
}

}  // namespace
}  // namespace pk

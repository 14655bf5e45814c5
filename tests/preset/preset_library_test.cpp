/*
 * Tests the preset library. AddBank takes the preset dumps out of a bank's bytes, and each one
 * keeps its bank, block position and name. NameHolds matches names against a pattern. SameSound
 * compares the parameter bytes of two dumps, and SameSoundGroups uses this to group the library's
 * presets. BuildBank lays picked dumps into a new bank and numbers each by its new position.
 */
#include "preset/preset_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preset/bank_fixture.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

// The size of one dump in bytes.
constexpr std::size_t kDump = 265;

// Dump `position` (1-based) of the 256-preset bank.
std::string XrDump(int position) {
  // The fixture is read once and kept for every later call; a missing file leaves it empty.
  static const std::string bank =
      test::ReadAll(test::ProteusFixture("Proteus1XRPresets.syx").string()).value_or("");
  return bank.substr(static_cast<std::size_t>(position - 1) * kDump, kDump);
}

std::vector<int> Positions(const Library& library) {
  std::vector<int> positions;
  for (const LibraryPreset& preset : library.presets) positions.push_back(preset.position);
  return positions;
}

// Positions count whole blocks, as the bank editor lists them; what is not a preset dump
// is left out but keeps its place.
TEST(PresetLibrary, TakesThePresetDumpsOfABankAtTheirBlockPositions) {
  // A whole block that is not a preset dump.
  const std::string junk(kDump, 'x');
  struct Case {
    const char* what;
    std::string bank;
    bool taken;
    std::vector<int> positions;
  };
  const Case cases[] = {
      {"clean", XrDump(1) + XrDump(2), true, {1, 2}},
      {"a block between", XrDump(1) + junk + XrDump(3), true, {1, 3}},
      {"trailing bytes", XrDump(1) + XrDump(2).substr(0, 100), true, {1}},
      {"no dump at all", junk + junk, false, {}},
      {"empty", "", false, {}},
      {"a dump cut short", XrDump(1).substr(0, 264), false, {}},
  };
  for (const auto& c : cases) {
    Library library;
    // A bank with no preset dump is refused and not added to banks.
    EXPECT_EQ(AddBank(library, "B.PBK", c.bank), c.taken) << c.what;
    EXPECT_EQ(Positions(library), c.positions) << c.what;
    EXPECT_EQ(library.banks.size(), c.taken ? 1u : 0u) << c.what;
  }
}

TEST(PresetLibrary, KeepsEachPresetsBankNameAndBytes) {
  Library library;
  ASSERT_TRUE(AddBank(library, "A.PBK", XrDump(2) + XrDump(159)));
  ASSERT_TRUE(AddBank(library, "B.PBK", XrDump(7)));
  ASSERT_EQ(library.presets.size(), 3u);
  const LibraryPreset& last = library.presets[2];
  // last.bank indexes library.banks, and position counts within its own bank, so B's only dump is
  // at 1.
  EXPECT_EQ(library.banks[last.bank].path, "B.PBK");
  EXPECT_EQ(last.position, 1);
  EXPECT_EQ(library.Dump(library.presets[1]), XrDump(159));
  EXPECT_EQ(library.presets[0].name, "Hall Strings");
  EXPECT_EQ(library.presets[1].name, "WhistRimba  ");
}

TEST(PresetLibrary, NamesHoldAPatternInAnyCase) {
  // In these cases matching is a case-blind substring search; an empty pattern holds for any name,
  // and spaces in the pattern must match exactly.
  const struct {
    const char* name;
    const char* pattern;
    bool holds;
  } cases[] = {
      {"Hall Strings", "str", true},  {"STRings     ", "str", true},
      {"WhistRimba  ", "STR", true},  {"Hall Strings", "gs", true},
      {"Hall Strings", "", true},     {"Piano", "pianos", false},
      {"Hall Strings", "s t", false}, {"", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameHolds(c.name, c.pattern), c.holds) << c.name << " / " << c.pattern;
  }
}

// The name, the preset number and the checksum are not the sound; every byte from 31 to
// 262 is.
TEST(PresetLibrary, SameSoundLooksAtTheParameterBytesOnly) {
  const std::string dump = XrDump(10);
  const struct {
    std::size_t offset;
    bool same;
  } cases[] = {{5, true},   {6, true},    {7, true},    {30, true},
               {31, false}, {100, false}, {262, false}, {263, true}};
  for (const auto& c : cases) {
    std::string changed = dump;
    changed[c.offset] = static_cast<char>(changed[c.offset] ^ 1);
    EXPECT_EQ(SameSound(dump, changed), c.same) << "offset " << c.offset;
  }
}

TEST(PresetLibrary, GroupsPresetsOfTheSameSoundInLibraryOrder) {
  std::string renamed = XrDump(3);
  renamed[7] = 'Z';  // first name character
  renamed[5] = 40;   // another preset number
  std::string tweaked = XrDump(4);
  tweaked[200] = static_cast<char>(tweaked[200] ^ 1);
  Library library;
  // Library indices: A gives 0 dump 1, 1 dump 3, 2 dump 4 and 3 dump 1, then B gives 4 tweaked and
  // 5 renamed. The repeated dump 1 and renamed, which keeps dump 3's sound, give {0, 3} and {1,
  // 5}. Tweaked differs from dump 4 at byte 200, so dump 4 stands alone.
  ASSERT_TRUE(AddBank(library, "A.PBK", XrDump(1) + XrDump(3) + XrDump(4) + XrDump(1)));
  ASSERT_TRUE(AddBank(library, "B.PBK", tweaked + renamed));
  const std::vector<std::vector<std::size_t>> expected = {{0, 3}, {1, 5}};
  EXPECT_EQ(SameSoundGroups(library), expected);

  Library single;
  ASSERT_TRUE(AddBank(single, "A.PBK", XrDump(1) + XrDump(2)));
  // Presets without a match form no group, so two different sounds give none.
  EXPECT_TRUE(SameSoundGroups(single).empty());
}

// Only the number bytes change, so every checksum stays right.
TEST(PresetLibrary, BuildNumbersTheDumpsByTheirNewPositions) {
  std::vector<std::string> picks;
  // 130 picks go past position 128, so the high number byte is tested too; (i * 7) % 256 spreads
  // the picks across the bank.
  for (int i = 0; i < 130; ++i) picks.push_back(XrDump(1 + (i * 7) % 256));
  const std::vector<std::string_view> views(picks.begin(), picks.end());
  const std::string bank = BuildBank(views);
  ASSERT_EQ(bank.size(), picks.size() * kDump);
  for (std::size_t i = 0; i < picks.size(); ++i) {
    std::string expected = picks[i];
    // Position i + 1 gets preset number i, low seven bits first; for i = 129 both bytes are 1.
    expected[5] = static_cast<char>(i % 128);
    expected[6] = static_cast<char>(i / 128);
    EXPECT_EQ(bank.substr(i * kDump, kDump), expected) << "position " << i + 1;
  }
  // No picks give an empty bank.
  EXPECT_EQ(BuildBank({}), "");
}

}  // namespace
}  // namespace pk
